/*
 * Talks to the core only by messages, as a plug-in would, and compares the answers with the window
 * caption and the track text. SetUp starts the core and loads a song of 30 seconds without playing
 * it; PlayFrom then gets it going. Playback and status texts advance with the core's updates,
 * which BeatUntil repeats until a condition holds and one test sends by hand to count them.
 */
#include "CoreFixture.h"

#include "Framework/Messages/PlaylistMessages.h"

#include <algorithm>

namespace ovra::test {
namespace {

class PlayerMessages : public CoreFixture
{
protected:
    void SetUp() override
    {
        Start();
        m_host.Tell(msg::kLoadFile, m_song);
    }

    // Sets the position before playing starts. The extra 100 ms show that the song is really
    // running, as the seek alone would only reach the position itself.
    [[nodiscard]] bool PlayFrom(unsigned position) const
    {
        m_host.Tell(msg::kSetTime, position);
        m_host.Send(msg::kPlay);
        return BeatUntil([&] { return Position() > static_cast<int>(position) + 100; });
    }

    int Position() const { return m_host.Ask(msg::kGetTime); }
    std::wstring TrackText() const { return m_host.Ask(msg::kGetTrack).ToString(); }

    const std::wstring m_song = MakeSong();
};

TEST_F(PlayerMessages, TransportAnswersAndTheCaptionFollows)
{
    EXPECT_EQ(Caption(), L"[stopped] Band - Song");
    // The 9 is what comes back when nobody answers; 0 means now playing and 1 now paused.
    EXPECT_EQ(m_host.Ask(msg::kPlayPauseToggle, 9), 0);
    EXPECT_EQ(Caption(), L"Band - Song");
    EXPECT_EQ(m_host.Ask(msg::kPlayPauseToggle, 9), 1);
    EXPECT_EQ(Caption(), L"[paused] Band - Song");
    EXPECT_EQ(TrackText(), L"Ovra [paused]\nBand - Song");
    EXPECT_EQ(m_host.Ask(msg::kPause, 9), 0);
    EXPECT_EQ(m_host.Ask(msg::kGetIsPlaying), 1);

    m_host.Send(msg::kFadeOutAndStop);
    EXPECT_TRUE(BeatUntil([&] { return m_host.Ask(msg::kGetIsStopped) == 1; }));
    EXPECT_EQ(Caption(), L"[stopped] Band - Song");

    // An empty name unloads the song, so the toggle has nothing to act on and the 9 comes back
    // unchanged.
    m_host.Tell(msg::kLoadFile, L"");
    EXPECT_EQ(m_host.Ask(msg::kPlayPauseToggle, 9), 9);
    EXPECT_EQ(m_host.Ask(msg::kGetPlayMode), PlayMode::Stopped);
}

TEST_F(PlayerMessages, VolumeAndBalanceStepWithinTheirRangesAndSaySoForASecond)
{
    m_host.Tell(msg::kSetVolume, 0.99f);
    // One step up from 0.99 is held at 1.0. Taking off 0.5 and then one default step leaves 48%.
    m_host.Send(msg::kVolumeIncrease);
    EXPECT_EQ(m_host.Ask(msg::kGetVolume), 1.0f);
    m_host.Tell(msg::kVolumeDecrease, 0.5f);
    m_host.Send(msg::kVolumeDecrease);
    EXPECT_EQ(TrackText(), L"Volume: 48%");

    m_host.Send(msg::kBalanceLeft);
    EXPECT_EQ(m_host.Ask(msg::kGetBalance), -1.0f / 64);
    m_host.Tell(msg::kSetBalance, 1.0f);
    m_host.Send(msg::kBalanceRight);

    // With allowStatus a passing status text may stand in for the title; without it the song's own
    // title is given even while a status is showing.
    const auto title = [&](bool allowStatus) {
        using namespace msg::Tags;
        LongText text;
        m_host.Send(kGetUserString, kFileName(PathText{m_song}), kGetUserString.value(text),
                    kUseStreamTitle(allowStatus));
        return text.ToString();
    };
    // The status lasts for 40 updates after the last change, however quickly they come, and the
    // next one brings the title back.
    for (int beat = 0; beat < 40; ++beat)
        m_host.Send(msg::kPlayerUpdate);
    EXPECT_EQ(title(true), L"Balance: 100% Right");
    EXPECT_EQ(title(false), L"Band - Song");
    m_host.Send(msg::kPlayerUpdate);
    EXPECT_EQ(title(true), L"Band - Song");
}

TEST_F(PlayerMessages, SeekingMovesFiveSecondsAndStopsAtTheEnds)
{
    ASSERT_TRUE(PlayFrom(1000));
    m_host.Send(msg::kPause);
    m_host.Tell(msg::kSetTime, 2000u);
    m_host.Send(msg::kProgressForward);
    EXPECT_NEAR(Position(), 7000, 400);
    m_host.Send(msg::kProgressRewind);
    // The first rewind goes from 7000 to 2000, and the second is held at 0 instead of reaching
    // -3000.
    m_host.Send(msg::kProgressRewind);
    EXPECT_NEAR(Position(), 0, 400);

    // Only shows where a seek would lead: 15.1 of 30 seconds is cut to 50%, and the position stays
    // put.
    m_host.Tell(msg::kShowSeekStatus, 15'100u);
    EXPECT_EQ(TrackText(), L"Seek: 00:15/00:30 (50%)");
    EXPECT_NEAR(Position(), 0, 400);

    // Half a second keeps both readings clear of a full second: 10.5 shows as 10, and the 19.5
    // left show as 19.
    m_host.Tell(msg::kSetTime, 10'500u);
    EXPECT_EQ(m_host.Ask(msg::kGetTimeString).View(), L"00:10");
    m_host.Send(msg::kSetNextTimeMode);
    EXPECT_EQ(m_host.Ask(msg::kGetTimeString).View(), L"-00:19");
}

TEST_F(PlayerMessages, AReleasedFileCanBeRewrittenAndGoesOnWhereItWas)
{
    ASSERT_TRUE(PlayFrom(10'000));
    // Releasing some other file must leave the channel open.
    m_host.Tell(msg::kReleaseFile, L"another.mp3");
    EXPECT_NE(m_host.Ask(msg::kGetChannelHandle), 0u);

    // The lower-case path must still match. The song can be replaced below only once the player
    // has let go of it.
    m_host.Tell(msg::kReleaseFile, ToLower(m_song));
    Ffmpeg({"-i", m_song, "-c", "copy", "-metadata", "title=Renamed", m_folder / "new.mp3"});
    ASSERT_TRUE(MoveFileExW((m_folder / "new.mp3").c_str(), m_song.c_str(), MOVEFILE_REPLACE_EXISTING));
    m_host.Tell(msg::kReloadFile, m_song);
    m_host.SendTo(kToEverybody, msg::Notify::kTagsChanged, msg::Notify::kFileName(PathText{m_song}));

    EXPECT_EQ(Caption(), L"Band - Renamed");
    ASSERT_TRUE(BeatUntil([&] { return m_host.Ask(msg::kGetLevelLeft) > 0; }));
    EXPECT_GT(Position(), 10'000);
}

TEST_F(PlayerMessages, SampleBuffersAreFilledAndNeverOverrun)
{
    // A value that the samples do not take, so each place still holding it was not written.
    constexpr float kUntouched = 7.0f;
    const auto ask = [&](const Action& action, int size) {
        std::vector<float> values(5000, kUntouched);
        m_host.Send(action, msg::Samples::kBuffer(values.data()), msg::Samples::kBufferSize(size));
        // Counts both ways: fewer untouched values mean an overrun, more mean a gap. A negative
        // size must write nothing.
        EXPECT_EQ(std::ranges::count(values, kUntouched), 5000 - std::max(size, 0)) << size;
        values.resize(std::max(size, 0));
        return values;
    };
    EXPECT_EQ(ask(msg::Samples::kGetSpectrum, 512), std::vector<float>(512));
    EXPECT_EQ(ask(msg::Samples::kGetOscilloscope, 40), std::vector<float>(40));

    ASSERT_TRUE(PlayFrom(1000));
    // The largest size stays below 5000, which leaves room for an overrun to show.
    for (const int size : {-1, 0, 100, 300, 4500})
    {
        ask(msg::Samples::kGetSpectrum, size);
        ask(msg::Samples::kGetOscilloscope, size);
    }
    const std::vector<float> spectrum = ask(msg::Samples::kGetSpectrum, 1024);
    // 1024 bins cover 0 to 22050 Hz, about 21.5 Hz each, so 440 Hz falls at 20.4 and the peak in
    // bin 20 or 21.
    EXPECT_NEAR(std::ranges::max_element(spectrum) - spectrum.begin(), 440.0 * 1024 / 22050, 1);
}

} // namespace
} // namespace ovra::test
