/*
 * Checks when and how the player passes from one track to the next. A hook that runs with the
 * heartbeat takes the player's request for a next track and queues one; the player then reports
 * that it has advanced. The old track is a 440 Hz tone and the new one mostly 1000 Hz, so a
 * recording shows by pitch how long each was heard.
 */
#include "PlayerFixture.h"

namespace ovra::test {
namespace {

class HandOver : public PlayerFixture
{
protected:
    // Answers the first prefetch request, as the playlist would.
    void QueueWhenAsked(std::wstring next)
    {
        // Each request is taken, but only the first is answered, as m_askedAt is set from then on.
        m_afterHeartbeat = [this, next] {
            if (m_player.TakePrefetchRequest() && !m_askedAt)
            {
                m_askedAt = m_player.GetPosition();
                m_player.QueueNext(next, {});
            }
        };
    }

    // Counted in steps, so that the drop-outs of a busy machine's sound device add nothing.
    static double SecondsWhere(const Sound& sound, const std::function<bool(const Sound&)>& test)
    {
        constexpr double kStep = 0.05;
        double seconds = 0;
        for (double at = 0; at + kStep < sound.Seconds(); at += kStep)
            seconds += test(sound.Slice(at, at + kStep)) ? kStep : 0;
        return seconds;
    }

    static double SecondsAbove(const Sound& sound, double pitch, double level)
    {
        return SecondsWhere(sound, [=](const Sound& step) { return step.LevelAt(pitch) > level; });
    }

    std::optional<int> m_askedAt;
};

// The first point is where the next track is asked for, the second where it takes over. With a
// crossfade of 3000 a track of 60000 hands over at 57000; without one at 59900, a tenth of a
// second before its end.
TEST(HandOverPlan, DependsOnTheLengthAndTheCrossfade)
{
    EXPECT_EQ(PlanHandOver(60000, true, 3000), (HandOverPoints{55000, 57000}));
    EXPECT_EQ(PlanHandOver(60000, false, 3000), (HandOverPoints{55000, 59900}));
    EXPECT_EQ(PlanHandOver(5000, true, 3000), (HandOverPoints{0, 2000}));
    // A crossfade would have to begin at 1000 here; the plan goes without it and hands over just
    // before the end.
    EXPECT_EQ(PlanHandOver(4000, true, 3000), (HandOverPoints{2000, 3900}));
    EXPECT_EQ(PlanHandOver(1999, true, 100), std::nullopt);
}

TEST_F(HandOver, TheOldTrackFadesOutUnderTheNewOne)
{
    const std::wstring next = MakeTone(1000, 60);
    m_player.SetCrossfadeTime(2000);
    QueueWhenAsked(next);
    const Recorder recorder;
    Play(MakeTone(440, 5));

    ASSERT_TRUE(WaitUntil([&] { return m_player.TakeTrackAdvanced(); }));
    EXPECT_EQ(m_player.GetFile(), next);
    // Five seconds less the crossfade put the hand-over at 3000, and the request 2000 before it,
    // at 1000; up to 1500 is left for a late heartbeat.
    EXPECT_NEAR(m_askedAt.value_or(0), 1250, 250);
    ASSERT_TRUE(WaitForPosition(2600));
    EXPECT_FALSE(m_player.HasEnded());

    // The old track has three seconds alone, then falls evenly for two; the new one is at full level from its start.
    const Sound heard = recorder.Recorded().Trimmed();
    // An even fall from about 0.4 passes 0.3 after half a second and 0.1 after one and a half,
    // hence 3 + 0.5 and 3 + 1.5 seconds.
    EXPECT_NEAR(SecondsAbove(heard, 440, 0.3), 3.5, 0.4);
    EXPECT_NEAR(SecondsAbove(heard, 440, 0.1), 4.5, 0.4);
    const auto overlaps = [](const Sound& step) { return step.LevelAt(440) > 0.1 && step.LevelAt(1000) > 0.35; };
    EXPECT_NEAR(SecondsWhere(heard, overlaps), 1.4, 0.4);
}

TEST_F(HandOver, WithoutCrossfadeTheNextTrackFollowsAtTheEnd)
{
    m_player.SetCrossfade(false);
    QueueWhenAsked(MakeTone(1000, 60));
    const Recorder recorder;
    Play(MakeTone(440, 2.5));
    const AudioHandle first = WaitForPosition(1) ? m_player.GetChannelHandle() : 0;

    // A heartbeat that is a tenth of a second late still hands over.
    ASSERT_TRUE(WaitUntil([&] { return m_player.TakeTrackAdvanced(); }));
    // BASS answers -1 for a handle that is not valid: the first channel is already freed when the
    // advance is reported.
    EXPECT_EQ(BASS_ChannelGetLength(first), -1);
    ASSERT_TRUE(recorder.WaitForPitch(1000));
    EXPECT_NEAR(SecondsAbove(recorder.Recorded(), 440, 0.2), 2.45, 0.2);
}

TEST_F(HandOver, AFadeOutIsSilentWhileMuted)
{
    const std::wstring next = MakeTone(1000, 60);
    const Recorder recorder;
    m_player.SetMute(true);
    Play(MakeTone(440, 60));
    ASSERT_TRUE(WaitForPosition(100));
    Play(next);
    ASSERT_TRUE(WaitForPosition(700));
    EXPECT_TRUE(recorder.Recorded().IsSilent());
}

TEST_F(HandOver, StopAfterCurrentStopsAtTheHandOverPoint)
{
    const std::wstring first = MakeTone(440, 4.5);
    m_player.SetCrossfadeTime(2000);
    QueueWhenAsked(MakeTone(1000, 60));
    Play(first);
    m_player.SetStopAfterCurrent(true);

    int reached = 0;
    ASSERT_TRUE(WaitUntil([&] {
        // The highest position is kept, so that one read after the stop cannot lower it. It should
        // be near 4500 - 2000 = 2500, not the end of the track.
        reached = std::max(reached, m_player.GetPosition());
        return m_player.IsStopped();
    }));
    EXPECT_NEAR(reached, 2500, 500);
    EXPECT_EQ(m_player.GetFile(), first);
    EXPECT_FALSE(m_player.GetStopAfterCurrent());
}

TEST_F(HandOver, ATrackSimplyEndsWhenNothingUsableIsQueued)
{
    const std::wstring tone = MakeTone(440, 2.1);
    const std::wstring other = MakeTone(1000, 60);
    // Each of these leaves the player with nothing to go on to: a file that does not exist, or a
    // queued track that is dropped when the file is set again or playback is restarted. The track
    // then ends by itself, without an error.
    const std::function<void()> spoilers[] = {
        [&] { m_player.QueueNext(L"missing.mp3", L"C:\\"); },
        [&] {
            m_player.QueueNext(other, {});
            m_player.SetFile(tone, {}, true);
        },
        [&] {
            m_player.QueueNext(other, {});
            m_player.Stop();
            m_player.Play();
        },
    };
    m_afterHeartbeat = [this] { m_player.TakePrefetchRequest(); };
    for (const auto& spoil : spoilers)
    {
        Play(tone);
        spoil();
        EXPECT_TRUE(WaitUntil([&] { return m_player.HasEnded(); }));
        EXPECT_FALSE(m_player.TakeTrackAdvanced());
        EXPECT_FALSE(m_player.HasError());
    }
}

} // namespace
} // namespace ovra::test
