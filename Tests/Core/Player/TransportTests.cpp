/*
 * Drives the player through BASS and checks what it reports, what its channel does and, with a
 * Recorder, what is heard. Play returns before the track has been opened, so the tests wait for a
 * pitch, a position or an error before they go on. Those that count fade steps first stop the
 * fixture's heartbeat and then call Update themselves, which makes each step independent of time.
 */
#include "PlayerFixture.h"

#include "Player/TrackNames.h"

#include <atomic>

namespace ovra::test {
namespace {

class Transport : public PlayerFixture
{
protected:
    float ChannelVolume() const
    {
        // Lies outside the range of volumes, so a failed query cannot pass for one.
        float volume = -1;
        BASS_ChannelGetAttribute(m_player.GetChannelHandle(), BASS_ATTRIB_VOL, &volume);
        return volume;
    }

    AudioActivity Activity() const { return BASS_ChannelIsActive(m_player.GetChannelHandle()); }

    void Beat(int count)
    {
        while (count-- > 0)
            m_player.Update();
    }
};

TEST(TrackNames, AreCompletedAndToldApart)
{
    EXPECT_EQ(CompleteName(L"a.mp3", L"D:\\Music\\"), L"D:\\Music\\a.mp3");
    // A name that already has a folder is left alone, and an empty one does not turn into the bare
    // folder.
    EXPECT_EQ(CompleteName(L"sub/a.mp3", L"D:\\Music\\"), L"sub/a.mp3");
    EXPECT_EQ(CompleteName(L"", L"D:\\Music\\"), L"");

    // The index counts from 0, so Track12 gives 11; -1 means no track number or another extension.
    EXPECT_EQ(GetCdTrackIndex(L"E:\\Track12.CDA"), 11);
    EXPECT_EQ(GetCdTrackIndex(L"a.cda"), -1);
    EXPECT_EQ(GetCdTrackIndex(L"E:\\Track12.mp3"), -1);
}

TEST_F(Transport, AFileIsHeardDescribedAndStopped)
{
    const Recorder recorder;
    const std::wstring file = WriteTone(m_folder / L"音.wav", {.seconds = 60, .rate = 22050, .channels = 1});
    Play(file);
    ASSERT_TRUE(recorder.WaitForPitch(440));
    EXPECT_EQ(m_player.GetLength(nullptr), 60000u);
    EXPECT_EQ(m_player.GetFrequency(), 22050);
    // 22050 samples of 16 bits in one channel make 352,800 bits a second, reported as 353 whole
    // kilobits.
    EXPECT_EQ(m_player.GetBitrate(), 353000);
    EXPECT_TRUE(m_player.IsMono());

    m_player.SetPosition(40000);
    EXPECT_NEAR(m_player.GetPosition(), 40000, 1000);

    m_player.Stop();
    EXPECT_TRUE(recorder.WaitForSilence());
    EXPECT_EQ(m_player.GetPosition(), 0);
    EXPECT_EQ(m_player.GetChannelHandle(), 0u);
    // The channel is gone by now, so the length has to come from the named file.
    EXPECT_EQ(m_player.GetLength(file.c_str()), 60000u);
}

TEST_F(Transport, PausingAndResumingFadeByTheHeartbeat)
{
    m_player.SetVolume(0.5f);
    Play(MakeTone(440, 60));
    ASSERT_TRUE(WaitForPosition(50));
    StopHeartbeat();

    EXPECT_TRUE(m_player.Pause());
    Beat(2);
    // Each beat takes off 0.1: 0.5 becomes 0.3 after two beats and 0 after five, yet only the
    // sixth pauses the channel.
    EXPECT_FLOAT_EQ(ChannelVolume(), 0.3f);
    Beat(3);
    EXPECT_EQ(Activity(), BASS_ACTIVE_PLAYING);
    Beat(1);
    EXPECT_EQ(Activity(), BASS_ACTIVE_PAUSED);

    EXPECT_FALSE(m_player.Pause());
    Beat(1);
    // The way back begins with 0.05 a beat, and surplus beats must not carry it past the set
    // volume.
    EXPECT_FLOAT_EQ(ChannelVolume(), 0.05f);
    Beat(20);
    EXPECT_FLOAT_EQ(ChannelVolume(), 0.5f);

    // A muted player has nothing to fade, so the first beat pauses it.
    m_player.SetMute(true);
    m_player.Pause();
    Beat(1);
    EXPECT_EQ(Activity(), BASS_ACTIVE_PAUSED);
}

TEST_F(Transport, FadeOutAndStopTakesAHundredHeartbeats)
{
    Play(MakeTone(440, 60));
    ASSERT_TRUE(WaitForPosition(50));
    StopHeartbeat();

    m_player.FadeOutAndStop();
    Beat(99);
    // From full volume each beat takes off 0.01, so 99 beats leave 0.01 and the hundredth stops
    // the player.
    EXPECT_FLOAT_EQ(ChannelVolume(), 0.01f);
    Beat(1);
    EXPECT_TRUE(m_player.IsStopped());
}

TEST_F(Transport, APauseThatIsStillFadingDoesNotSilenceTheNextTrack)
{
    // Made before the pause, since writing a file between Pause and Play would give the fade time
    // to finish.
    const std::wstring next = MakeTone(880, 60);
    Play(MakeTone(440, 60));
    ASSERT_TRUE(WaitForPosition(50));
    m_player.Pause();
    Play(next);
    ASSERT_TRUE(WaitForPosition(600));
    EXPECT_EQ(ChannelVolume(), 1.0f);
}

TEST_F(Transport, APlayerRestoredAsPausedGoesOnFromItsPosition)
{
    m_player.SetFile(MakeTone(440, 60), {}, true);
    m_player.SetPosition(57000);
    m_player.Play();
    m_player.Pause();
    ASSERT_TRUE(WaitForPosition(1));
    PumpFor(300ms);
    EXPECT_EQ(m_player.GetPosition(), 57000);

    // This second call resumes. Three of the 60 seconds are left, so the end comes soon.
    m_player.Pause();
    EXPECT_TRUE(WaitUntil([&] { return m_player.TakePrefetchRequest() || m_player.HasEnded(); }));
    EXPECT_TRUE(WaitUntil([&] { return m_player.HasEnded(); }));
}

TEST_F(Transport, ARefusedDeviceFallsBackAndPlaybackGoesOnWhereItWas)
{
    const Recorder recorder;
    Play(MakeTone(440, 60));
    ASSERT_TRUE(WaitForPosition(50));
    m_player.SetPosition(30000);

    m_player.Shutdown();
    ASSERT_TRUE(recorder.WaitForSilence());
    // There is no device 99, so Initialise has to settle for -1, the default device of BASS, and
    // Reload has to resume there at the old position.
    m_player.SetDriver(99);
    m_player.Initialise();
    m_player.Reload();
    EXPECT_EQ(m_player.GetDriver(), -1);
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_GE(m_player.GetPosition(), 30000);

    ASSERT_GE(m_player.GetDeviceCount(), 2);
    EXPECT_TRUE(m_player.IsDeviceEnabled(1));
    EXPECT_NE(m_player.GetDeviceName(1), L"");
    EXPECT_EQ(m_player.GetDeviceName(99), L"");
}

TEST_F(Transport, AnOpenedTrackStartsWhenToldWithoutWaitingForTheHeartbeat)
{
    StopHeartbeat();
    // Atomic, so that the callback may come on another thread than the one polling here.
    std::atomic<int> openings = 0;
    m_player.CallWhenChannelOpened([&openings] { ++openings; });
    const Recorder recorder;
    Play(MakeTone(440, 60));
    ASSERT_TRUE(WaitUntil([&] { return openings > 0; }));
    EXPECT_EQ(Activity(), BASS_ACTIVE_PAUSED);

    m_player.StartOpenedChannel();
    EXPECT_EQ(Activity(), BASS_ACTIVE_PLAYING);
    EXPECT_TRUE(recorder.WaitForPitch(440));
    m_player.StartOpenedChannel(); // a second word changes nothing
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(Activity(), BASS_ACTIVE_PLAYING);
}

TEST_F(Transport, AFileThatCannotBePlayedIsAnError)
{
    for (const auto& file : {m_folder.Write("junk.mp3", "junk"), m_folder / "missing.ogg", m_folder / "a.cda"})
    {
        Play(file);
        EXPECT_TRUE(WaitUntil([&] { return m_player.HasError(); })) << file;
        // Without this the next file would pass on the error of the one before.
        m_player.ClearError();
        m_player.Stop();
        EXPECT_FALSE(m_player.HasError());
    }
}

} // namespace
} // namespace ovra::test
