/*
 * Checks what reaches the listener's ears, mostly by playing generated tones through the BASS
 * calls and measuring a recording or the reported position. Expectations about sound are polled
 * until they hold or time out, because decoding and output run on threads of their own. Where a
 * real device would blur the result, the tests put something else in its place: one renders the
 * mixer by hand, and another gives the device thread a fake device that can vanish. The stalled
 * shares cover the opposite case, a decoder that can't finish, and bound how long closing may
 * take.
 */
#include "AudioFixture.h"

#include "Audio/Output/DeviceThread.h"
#include "Audio/PlaybackChannel.h"
#include "Base/File.h"
#include "Support/Recorder.h"
#include "Support/StalledShare.h"

#include <iostream>
#include <numbers>
#include <thread>

namespace ovra::test {
namespace {

// The largest step between two samples of an undisturbed sine.
double CleanStep(double pitch, double level)
{
    // The slope of level * sin(2 * pi * pitch * t) peaks at 2 * pi * pitch * level per second,
    // spread here over 44100 samples. For 440 Hz at level 0.4 that is about 0.025, so a jump well
    // above it is a click and not part of the tone.
    return 2 * std::numbers::pi * level * pitch / 44100;
}

class PlaybackTest : public AudioTest
{
protected:
    AudioHandle OpenTone(const Tone& tone)
    {
        // The counter gives each tone a file of its own ("1", "2" and so on), so a second tone in
        // the same test doesn't overwrite one that a channel is still reading.
        return BASS_StreamCreateFile(WriteTone(m_folder / std::to_string(++m_files), tone).c_str(), BASS_UNICODE);
    }

    // A channel of a file on a share that is read while it plays: each time that the share answers, a second of tone.
    // Its opening waits for the first answer.
    static AudioHandle OpenOnShare(const StalledShare& share)
    {
        const auto addOn = std::filesystem::path{ModulePath()}.parent_path() / L"TestAddOns" / L"pipe-addon.dll";
        // Without the add-on the file can't be decoded, so the result is 0, which callers must
        // check before they play it.
        if (BASS_PluginLoad(addOn.c_str()) == 0)
            return 0;
        std::atomic<AudioHandle> channel = 0;
        // The opening blocks until the share answers, so it needs its own thread; called directly,
        // it would keep this thread from ever reaching Answer.
        std::thread opening{[&] { channel = BASS_StreamCreateFile(share.Path().c_str(), BASS_UNICODE); }};
        const bool reached = share.WaitForOpenings(1);
        // The answer is sent even when no opening was seen in time, so that join isn't left
        // waiting for a read that nobody answers. The result is then 0.
        share.Answer();
        opening.join();
        return reached ? channel.load() : 0;
    }

    static bool Hears(const Recorder& recorder, double pitch, double left, double right)
    {
        // Both sides must match within 0.01 in the same stretch of sound. Only the level at the
        // given pitch is compared, so two channels that play together can be checked one after the
        // other.
        return recorder.WaitFor([&](const Sound& sound) {
            return std::abs(sound.Channel(0).LevelAt(pitch) - left) < 0.01 &&
                   std::abs(sound.Channel(1).LevelAt(pitch) - right) < 0.01;
        });
    }

private:
    int m_files = 0;
};

TEST_F(PlaybackTest, IsHeardWithItsVolumePanAndEffects)
{
    ASSERT_TRUE(BASS_Init(kDefaultAudioDevice, 44100, BASS_DEVICE_CPSPEAKERS));
    const Recorder recorder;
    // The tone is mono at half the output's rate, so hearing it at 1024 Hz and 0.8 on both sides
    // also proves the resampling and the spread to stereo.
    const AudioHandle channel = OpenTone({.pitch = 1024, .seconds = 60, .level = 0.8, .rate = 22050, .channels = 1});
    ASSERT_TRUE(BASS_ChannelPlay(channel, false));
    EXPECT_TRUE(Hears(recorder, 1024, 0.8, 0.8));

    BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, 0.5f);
    BASS_ChannelSetAttribute(channel, BASS_ATTRIB_PAN, 0.5f);
    // The volume halves 0.8 to 0.4 on both sides. A pan of 0.5 to the right then halves the left
    // side alone, which gives 0.2 and 0.4.
    EXPECT_TRUE(Hears(recorder, 1024, 0.2, 0.4));

    const AudioHandle equalizer = BASS_ChannelSetFX(channel, BASS_FX_BFX_PEAKEQ, 3);
    ASSERT_TRUE(SetBands(equalizer, {0, 0, 0, 0, 0, -15}));
    // A gain of -15 dB is a factor of 10^(-15/20), about 0.178, so the levels fall to about 0.036
    // and 0.071.
    EXPECT_TRUE(Hears(recorder, 1024, 0.2 * 0.178, 0.4 * 0.178));
    // The equalizer has to go before the second channel starts, since the first one is expected
    // back at 0.2 and 0.4 below.
    ASSERT_TRUE(BASS_ChannelRemoveFX(channel, equalizer));

    ASSERT_TRUE(BASS_ChannelPlay(OpenTone({.pitch = 300, .seconds = 60, .level = 0.3}), false));
    EXPECT_TRUE(Hears(recorder, 300, 0.3, 0.3));
    EXPECT_TRUE(Hears(recorder, 1024, 0.2, 0.4));

    ASSERT_TRUE(BASS_Free());
    EXPECT_TRUE(recorder.WaitForSilence());
    // BASS_Free takes the channels with it, so the old handle must be refused.
    EXPECT_FALSE(BASS_ChannelPlay(channel, false));
}

TEST_F(PlaybackTest, ANumberedDevicePlaysInMonoWithoutClicks)
{
    AudioDeviceInfo info{};
    int count = 0;
    // The loop ends at the first number without a device. So count is one past the last device,
    // which Init must refuse, count - 1 is the last one, and info still describes it.
    while (BASS_GetDeviceInfo(count, &info))
        ++count;
    ASSERT_GE(count, 2);
    EXPECT_TRUE((info.flags & BASS_DEVICE_ENABLED) && *info.name && *info.driver);
    EXPECT_FALSE(BASS_Init(count, 44100, 0));
    ASSERT_TRUE(BASS_Init(count - 1, 44100, BASS_DEVICE_MONO));
    // A second Init must fail while a device is already open.
    EXPECT_FALSE(BASS_Init(kSilentAudioDevice, 44100, 0));

    const Recorder recorder;
    BASS_ChannelPlay(BASS_StreamCreateFile(Encode("a.wav", "0.8*sin(2*PI*440*t)|0:d=30").c_str(), 0), false);
    // The file has 0.8 on the left and silence on the right; mono output averages them to 0.4 on
    // both sides.
    EXPECT_TRUE(Hears(recorder, 440, 0.4, 0.4));
    // Half a second is measured anew on each poll, so a single drop-out of the real device doesn't
    // fail the test. The limit is about 0.028, a tenth above the clean step.
    EXPECT_TRUE(WaitUntil([&] { return recorder.Listen(0.5).LargestStep() < 1.1 * CleanStep(440, 0.4); }));
}

// The test takes the device's place, since on a busy machine a real one has drop-outs of its own.
TEST_F(PlaybackTest, NothingThatTheListenerDoesClicks)
{
    const auto file = WriteTone(m_folder / "a.wav", {.pitch = 110, .seconds = 30});
    const std::atomic<float> masterVolume = 1;
    const auto mixer = std::make_shared<audio::Mixer>(44100, false);
    audio::PlaybackChannel channel{audio::OpenFile(file.c_str(), {{}, 4096}), mixer, masterVolume};
    // The order matters: each action meets the state that the one before left behind, and the
    // closing comes while the channel plays, so that it too has a sound to end.
    const std::function<void()> actions[] = {
        [&] { channel.Play(false); },
        [&] { channel.GetVoice().SetVolume(0.1f); },
        [&] { channel.GetVoice().SetVolume(1.0f); },
        [&] { channel.GetVoice().SetPan(-1.0f); },
        [&] { channel.SetPosition(441100); },
        [&] { channel.Pause(); },
        [&] { channel.Play(false); },
        [&] { channel.Close(); },
    };

    Sound sound;
    for (const auto& action : actions)
    {
        action();
        // Decoding runs elsewhere, so rendering at once could take silence from a mixer that isn't
        // filled yet. A paused or closed channel has nothing to wait for.
        EXPECT_TRUE(WaitUntil([&] { return channel.Activity() != BASS_ACTIVE_PLAYING || mixer->HasSound(); }));
        for (const std::size_t size : {300, 1200}) // the first block is shorter than a fade
        {
            std::vector<audio::Frame> block(size);
            mixer->Render(block, audio::Clock::now());
            // All blocks go into one recording, so a jump at the border between two blocks or two
            // actions counts as well.
            for (const audio::Frame& frame : block)
                sound.samples.insert(sound.samples.end(), {frame.left, frame.right});
        }
    }
    // The full peak proves that the tone was really heard, as silence would pass the step check
    // too. The last sample must be exactly zero, since the channel was closed.
    EXPECT_NEAR(sound.Peak(), 0.5, 0.01);
    EXPECT_EQ(sound.samples.back(), 0.0f);
    // The clean step is about 0.0078 and the limit about 0.012, which leaves room for the slope of
    // a fade. Cutting the tone off at its peak would make a step of 0.5.
    EXPECT_LT(std::max(sound.Channel(0).LargestStep(), sound.Channel(1).LargestStep()), 1.5 * CleanStep(110, 0.5));
}

TEST_F(PlaybackTest, PositionAndSyncsFollowTheListenerNotTheDecoder)
{
    // The probes are declared before the channel and so are destroyed after it, because a sync may
    // write to its probe as long as the channel exists.
    SyncProbe passed, skipped, removed, end;
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));
    const ScopedChannel channel{OpenTone({.seconds = 3, .rate = 48000})};
    skipped.Watch(channel, BASS_SYNC_POS, 1.0);
    passed.Watch(channel, BASS_SYNC_POS, 2.5);
    end.Watch(channel, BASS_SYNC_END);
    ASSERT_TRUE(BASS_ChannelRemoveSync(channel, removed.Watch(channel, BASS_SYNC_POS, 2.2)));

    BASS_ChannelPause(channel);
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_PAUSED);
    // The tone lasts 3 seconds, so 3.1 is refused. The jump to 2.0 leaps over the sync at 1.0,
    // which must not fire, and leaves the one at 2.5 ahead.
    EXPECT_FALSE(SeekTo(channel, 3.1));
    ASSERT_TRUE(SeekTo(channel, 2.0));
    EXPECT_EQ(PositionOf(channel), 2.0);

    // The time is taken before the channel starts, so it is an upper bound for what can have been
    // heard. A position that followed the decoder would run ahead of it, since sound is decoded
    // before it is due.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(BASS_ChannelPlay(channel, false));
    ASSERT_TRUE(WaitUntil([&] {
        const double heard = PositionOf(channel) - 2.0;
        EXPECT_LE(heard, std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count() + 0.002);
        return end.calls == 1;
    }));
    EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
    EXPECT_NEAR(end.seconds, 3.0, 0.001);
    EXPECT_EQ(passed.calls, 1);
    EXPECT_GE(passed.seconds, 2.5);
    EXPECT_EQ(skipped.calls + removed.calls, 0);

    ASSERT_TRUE(BASS_ChannelPlay(channel, false)) << "an ended channel starts again";
    // The restart begins at 0 and not at 2.0, so this time the sync at 1.0 is passed.
    EXPECT_TRUE(WaitUntil([&] { return skipped.calls == 1; }));

    BASS_ChannelPause(channel);
    // The position gets 300 ms to settle after the pause; only then must it stand still.
    PumpFor(300ms);
    const double paused = PositionOf(channel);
    PumpFor(200ms);
    EXPECT_EQ(PositionOf(channel), paused);
}

TEST_F(PlaybackTest, AChannelPausedInItsLastMomentsStillEnds)
{
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));
    const ScopedChannel channel{OpenTone({.seconds = 0.09})}; // all of it goes into the device's queue at once
    // The sync at position 0 pauses the channel from inside its own callback, when the whole tone
    // is already decoded and queued.
    const auto pause = [](AudioHandle, AudioHandle source, std::uint32_t, void*) { BASS_ChannelPause(source); };
    const AudioHandle sync = BASS_ChannelSetSync(channel, BASS_SYNC_POS, 0, pause, nullptr);
    BASS_ChannelPlay(channel, false);
    PumpFor(3s); // the device falls asleep
    // Without this the second start could be paused again by the same sync, and the channel would
    // never reach its end.
    BASS_ChannelRemoveSync(channel, sync);
    BASS_ChannelPlay(channel, false);
    EXPECT_TRUE(WaitForActivity(channel, BASS_ACTIVE_STOPPED));
}

TEST_F(PlaybackTest, FreeingWaitsForARunningCallbackButACallbackMayFree)
{
    // The callbacks are plain function pointers and can't capture, so they report through a
    // static: 1 means running, 2 finished, 3 freed from within the callback, 4 refused. It is
    // reset below because it outlives a run of the test.
    static std::atomic<int> stage;
    const auto dawdle = [](AudioHandle, AudioHandle, std::uint32_t, void*) {
        stage = 1;
        std::this_thread::sleep_for(300ms);
        stage = 2;
    };
    const auto free = [](AudioHandle, AudioHandle channel, std::uint32_t, void*) {
        stage = BASS_StreamFree(channel) ? 3 : 4;
    };
    stage = 0;
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));

    const AudioHandle first = OpenTone({});
    BASS_ChannelSetSync(first, BASS_SYNC_POS, 0, dawdle, nullptr);
    BASS_ChannelPlay(first, true);
    // The channel must be freed while the callback sleeps. Finding stage at 2 right after
    // BASS_StreamFree then shows that the call waited for the callback to return.
    ASSERT_TRUE(WaitUntil([] { return stage > 0; }));
    BASS_StreamFree(first);
    EXPECT_EQ(stage, 2);

    SyncProbe tooLate;
    const AudioHandle second = OpenTone({.seconds = 0.01});
    BASS_ChannelSetSync(second, BASS_SYNC_END, 0, free, nullptr);
    // This sync on the same end is set after the one that frees the channel, so by its turn the
    // channel is gone and it must stay silent.
    tooLate.Watch(second, BASS_SYNC_END);
    BASS_ChannelPlay(second, true);
    ASSERT_TRUE(WaitUntil([] { return stage == 3; }));
    // The output is closed before the count is read, so that no late call can slip in after the
    // check.
    BASS_Free();
    EXPECT_EQ(tooLate.calls, 0);
}

// A file on a share that stops answering while it plays: its decoder waits in a read that nothing can cancel. The
// test's add-on reads a second of tone for each byte that the share sends. Freeing the channel, as the interface does
// when the user stops the song, waits a quarter of a second at most.
TEST_F(PlaybackTest, FreeingAChannelWhoseReadIsStuckWaitsAQuarterOfASecondAtMostAndNothingOfItIsHeardLater)
{
    ASSERT_TRUE(BASS_Init(kDefaultAudioDevice, 44100, 0));
    const StalledShare share{1, L"tone.live"};
    const AudioHandle channel = OpenOnShare(share);
    ASSERT_NE(channel, 0u);

    const Recorder recorder;
    ASSERT_TRUE(BASS_ChannelPlay(channel, false));
    // The first answer was used up by the opening; this one delivers the second of tone that is
    // heard here.
    share.Answer();
    ASSERT_TRUE(recorder.WaitForPitch(1000));
    ASSERT_TRUE(recorder.WaitForSilence()); // all of it has been heard, and the decoder waits for more

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(BASS_StreamFree(channel));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cout << "Freeing the channel took " << took.count() << " ms.\n";
    // The 200 ms on top allow for a busy machine.
    EXPECT_LT(took, audio::PlaybackChannel::kFreePatience + 200ms);

    // The share answers at last. The read that was left behind ends, and its decoder lets the share go.
    const Recorder afterwards;
    // The recorder is already running, so tone from the late read would be caught. The half second
    // below gives it time to come out.
    share.Answer();
    EXPECT_TRUE(share.WaitUntilLetGo());
    PumpFor(500ms);
    EXPECT_LT(afterwards.Recorded().Channel(0).LevelAt(1000), 0.01);
}

// Two such files, as when one fades into the other: closing the output waits for both together.
TEST_F(PlaybackTest, ClosingTheOutputWaitsTwoSecondsAtMostInAllForTheReadsThatAreStuck)
{
    ASSERT_TRUE(BASS_Init(kDefaultAudioDevice, 44100, 0));
    const StalledShare shares[] = {StalledShare{1, L"first.live"}, StalledShare{1, L"second.live"}};
    const Recorder recorder;
    for (const StalledShare& share : shares)
    {
        const AudioHandle channel = OpenOnShare(share);
        ASSERT_NE(channel, 0u);
        ASSERT_TRUE(BASS_ChannelPlay(channel, false));
        share.Answer();
    }
    ASSERT_TRUE(recorder.WaitForPitch(1000));
    ASSERT_TRUE(recorder.WaitForSilence()); // both decoders wait for more

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(BASS_Free());
    // The half second above the two is slack. Two seconds for each read in turn would add up to
    // four and fail.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);

    // The reads that were left behind end, and their decoders let the shares go.
    for (const StalledShare& share : shares)
    {
        share.Answer();
        // The decoders must be done with the shares before the array is destroyed at the end of
        // the test.
        EXPECT_TRUE(share.WaitUntilLetGo());
    }
}

TEST_F(PlaybackTest, LevelsAndSpectraAreTakenBeforeTheVolume)
{
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));
    // The pitch is that of bin 16 of 512 points.
    const auto file = Encode("a.wav", "0.75*sin(2*PI*1378.125*t)|0.25*sin(2*PI*1378.125*t):d=30");
    const ScopedChannel channel{BASS_StreamCreateFile(file.c_str(), 0)};
    EXPECT_EQ(BASS_ChannelGetLevel(channel), -1);
    BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, 0.0f);
    BASS_ChannelPlay(channel, false);
    // The longest spectrum below spans 8192 samples, about 0.19 seconds, so after 0.3 seconds
    // there is enough sound to fill it.
    ASSERT_TRUE(WaitUntil([&] { return PositionOf(channel) > 0.3; }));

    const std::int64_t level = BASS_ChannelGetLevel(channel);
    // The low word is the left side and the high word the right, with 32768 as full scale: 24576
    // and 8192, although the volume is 0.
    EXPECT_NEAR(level & 0xFFFF, 0.75 * 32768, 50);
    EXPECT_NEAR(level >> 16, 0.25 * 32768, 50);

    Sound scope{std::vector<float>(2048)};
    // The length is in bytes: 2048 floats of 4 bytes, which are 1024 stereo frames.
    ASSERT_EQ(BASS_ChannelGetData(channel, scope.samples.data(), 8192 | BASS_DATA_FLOAT), 8192);
    EXPECT_NEAR(scope.Pitch(), 1378, 5);
    EXPECT_NEAR(scope.Channel(1).Peak(), 0.25, 0.01);

    for (unsigned kind = 0; kind < 5; ++kind)
    {
        // A spectrum has half as many bins as points. Each kind doubles the points and halves the
        // width of a bin, so the tone moves from bin 16 of 256 up to bin 256 of 4096.
        std::vector<float> bins(256u << kind);
        ASSERT_EQ(BASS_ChannelGetData(channel, bins.data(), BASS_DATA_FFT512 + kind),
                  static_cast<int>(4 * bins.size()));
        const std::size_t peak = 16u << kind;
        // Both sides are mixed first, and (0.75 + 0.25) / 2 is 0.5. The Hann window spreads a tone
        // that sits exactly on a bin to its two neighbours at half the height; beyond them nearly
        // nothing may remain.
        EXPECT_NEAR(bins[peak], 0.5, 0.005) << kind;
        EXPECT_NEAR(bins[peak + 1], 0.25, 0.005) << kind;
        bins[peak - 1] = bins[peak] = bins[peak + 1] = 0;
        EXPECT_LT(std::ranges::max(bins), 0.001) << kind;
    }
    EXPECT_GE(BASS_ChannelGetData(channel, nullptr, BASS_DATA_AVAILABLE), 0);
}

// A device that can be pulled out, and that tells the loudest sample it was given.
struct FakeDevice
{
    // Its lifetime marks the device as in use. A lost device shows only in Queued, which then
    // returns nothing; Write doesn't look at it. The silent sink inside sets the pace of playing.
    class Sink final : public audio::Sink
    {
    public:
        explicit Sink(FakeDevice& device) : m_device(device) { m_device.inUse = true; }
        ~Sink() override { m_device.inUse = false; }

        std::optional<std::size_t> Queued() override { return m_device.present ? m_clock.Queued() : std::nullopt; }
        bool Write(std::span<const audio::Frame> frames) override
        {
            for (const audio::Frame& frame : frames)
                m_device.peak = std::max<float>(m_device.peak, frame.left);
            return m_clock.Write(frames);
        }

    private:
        FakeDevice& m_device;
        audio::SilentSink m_clock{8000};
    };

    audio::DeviceThread::SinkOpener Opener()
    {
        // The opener returns null while the device is absent. It keeps a pointer to the device,
        // which must therefore outlive the thread that calls it.
        return [this] { return present ? std::make_unique<Sink>(*this) : nullptr; };
    }

    // The fields are atomic because the test changes and reads them while the device thread uses
    // the sink.
    std::atomic<bool> present;
    std::atomic<bool> inUse = false;
    std::atomic<float> peak = 0;
};

TEST(DeviceThread, GoesOnInSilenceWithoutADeviceUntilThereIsADefaultOne)
{
    FakeDevice chosen{true}, fallback{false};
    const std::atomic<float> masterVolume = 1;
    audio::EffectChain effects{8000};
    audio::Voice voice{8000, effects, masterVolume};
    audio::Mixer mixer{8000, false};
    audio::Wakeup progress;
    // The thread is declared after the mixer and the devices and so is destroyed before them,
    // while what it refers to still exists.
    const audio::DeviceThread thread{mixer, progress, chosen.Opener(), fallback.Opener()};
    const std::vector<audio::Frame> tooLoud(8000, {3, 3});
    const auto playUntil = [&](const std::function<bool()>& condition) {
        return WaitUntil([&] {
            // Each poll appends another second of sound, so the voice doesn't run dry however long
            // the condition takes. Adding the voice here also brings it back after the removal
            // below.
            voice.Append(tooLoud);
            mixer.Add(voice);
            return condition();
        });
    };

    EXPECT_TRUE(playUntil([&] { return chosen.peak > 0; }));
    // The samples are 3, so a peak of exactly 1 shows that they are limited before they reach the
    // device.
    EXPECT_EQ(chosen.peak, 1.0f);
    chosen.present = false;
    const std::int64_t lostAt = voice.GetProgress().heard;
    // Neither device is present now, yet the voice must advance by 4000 frames, half a second at
    // 8000 Hz.
    EXPECT_TRUE(playUntil([&] { return voice.GetProgress().heard > lostAt + 4000; }));
    fallback.present = true;
    EXPECT_TRUE(playUntil([&] { return fallback.peak > 0; }));

    mixer.Remove(voice);
    // With nothing left to play the device must be let go. The next sound then opens a device
    // afresh, and the chosen one, present again, is preferred to the fallback.
    EXPECT_TRUE(WaitUntil([&] { return !fallback.inUse; }));
    chosen.present = true;
    EXPECT_TRUE(playUntil([&] { return chosen.inUse.load(); }));
    mixer.Remove(voice);
}

} // namespace
} // namespace ovra::test
