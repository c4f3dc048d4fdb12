#include "PlayerFixture.h"

#include "Support/Process.h"
#include "Support/StalledShare.h"

#include <chrono>
#include <memory>
#include <vector>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

// How long stopping, changing the output or ending may take while a file does not answer.
constexpr auto kPromptly = 3s;

// How long an opening waits before it counts as held up by its file.
constexpr auto kHeldUp = 2s;

class StalledFile : public PlayerFixture
{
protected:
    void SetUp() override { ASSERT_NE(BASS_PluginLoad(AddOnPath().c_str()), 0u); }

    static std::wstring AddOnPath() { return BuildFolder() / L"TestAddOns" / L"pipe-addon.dll"; }

    // Lets the openings begun before `now` wait long enough to count as held up.
    static void LetThemBeHeldUp(Clock::time_point now)
    {
        PumpFor(std::chrono::ceil<std::chrono::milliseconds>(now + kHeldUp - Clock::now()));
    }

    template <typename Action>
    static Clock::duration TimeOf(Action action)
    {
        const Clock::time_point start = Clock::now();
        action();
        return Clock::now() - start;
    }
};

TEST_F(StalledFile, HoldsUpNeitherStopNorAChangeOfOutputNorTheEndAndWhatItMakesLateIsFreed)
{
    const StalledShare share{3};
    Play(share.Path());
    ASSERT_TRUE(share.WaitForOpenings(1));
    EXPECT_LT(TimeOf([&] { m_player.Stop(); }), kPromptly);

    Play(share.Path()); // joins the opening that still runs
    EXPECT_LT(TimeOf([&] {
                  m_player.Shutdown();
                  m_player.SetOutputMono(true);
                  m_player.Initialise();
                  m_player.Reload();
              }),
              kPromptly);
    // The opening given up on as the output closed is not joined: the file is opened again, and waits.
    ASSERT_TRUE(share.WaitForOpenings(2));
    EXPECT_FALSE(m_player.HasError());

    // A program of its own ends while its opening still waits for the share, which never answers it.
    {
        const std::wstring eventName = L"Local\\ovra-small-player-" + std::to_wstring(GetCurrentProcessId());
        const UniqueHandle end{CreateEventW(nullptr, TRUE, FALSE, eventName.c_str())};
        const Process program{BuildFolder() / L"SmallPlayer.exe", {share.Path(), AddOnPath(), eventName}};
        ASSERT_TRUE(share.WaitForOpenings(3));
        const Clock::time_point start = Clock::now();
        SetEvent(end.get());
        EXPECT_EQ(program.WaitForExit(), 0u);
        EXPECT_LT(Clock::now() - start, kPromptly);
    }

    const Recorder recorder;
    Play(MakeTone(440, 60));
    ASSERT_TRUE(recorder.WaitForPitch(440));
    const std::uint32_t playing = m_player.GetChannelHandle();

    // The share answers at last. Each opening of this program, one of them begun on an output that has gone, makes its
    // channel on the present output and frees it.
    share.Answer();
    EXPECT_TRUE(share.WaitUntilLetGo());
    EXPECT_EQ(m_player.GetChannelHandle(), playing);
    EXPECT_FALSE(m_player.HasError());
    EXPECT_TRUE(recorder.WaitForPitch(440));
}

// The end waits for the decoding of a channel and for an opening, both stuck on their share, two seconds in all.
TEST_F(StalledFile, EndsChannelsAndOpeningsThatWaitForTheirFilesUnderOneDeadline)
{
    const StalledShare playing{1, L"playing.live"};
    const StalledShare next{1, L"next.mp3"};
    Play(playing.Path());
    ASSERT_TRUE(playing.WaitForOpenings(1));
    playing.Answer(); // it opens, and its decoding then waits for the share
    ASSERT_TRUE(WaitUntil([&] { return BASS_ChannelIsActive(m_player.GetChannelHandle()) == BASS_ACTIVE_PLAYING; }));
    m_player.QueueNext(next.Path(), {});
    ASSERT_TRUE(next.WaitForOpenings(1));
    PumpFor(200ms);

    const Clock::duration took = TimeOf([&] { m_player.Shutdown(); });
    std::cout << "The player ended in " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
              << " ms.\n";
    EXPECT_LT(took, 2500ms);
}

// A file whose opening is held up, as by a share that is waking, is not opened a second time: a later opening of it
// joins the first, waits as a slow file does rather than failing, and plays when the share answers.
TEST_F(StalledFile, IsJoinedWhileItsOpeningIsHeldUpAndPlaysWhenItsShareAnswers)
{
    constexpr int kTries = 12;
    const StalledShare share{2};
    Play(share.Path());
    LetThemBeHeldUp(Clock::now());
    ASSERT_TRUE(share.WaitForOpenings(1));

    const std::wstring tone = MakeTone(440, 60);
    const Recorder recorder;
    Play(tone);
    ASSERT_TRUE(recorder.WaitForPitch(440));
    const int threads = CountOwnThreads();
    for (int attempt = 0; attempt < kTries; ++attempt)
    {
        Play(share.Path());
        PumpFor(50ms);
        ASSERT_FALSE(m_player.HasError()) << attempt;
        Play(tone);
        ASSERT_TRUE(WaitUntil([&] { return m_player.GetPosition() > 0; })) << attempt;
    }
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_LE(CountOwnThreads(), threads + 2);

    Play(share.Path());
    PumpFor(500ms);
    EXPECT_FALSE(m_player.HasError());
    share.Answer();
    EXPECT_TRUE(WaitForPosition(500));
    EXPECT_FALSE(m_player.HasError());
    EXPECT_EQ(m_player.GetFile(), share.Path());
    EXPECT_EQ(share.Openings(), 1) << "opened once, for all the tries";
}

// Openings are shared out by volume. However many files of a folder of a share that hang are played, only a few of
// them hold a thread, one more each time the last hangs; a file of a volume that answers opens at once, and another
// file of that folder waits its turn rather than failing, and plays once its share answers.
TEST_F(StalledFile, HoldsUpOnlyTheOpeningsOfItsOwnVolume)
{
    constexpr int kPlayed = 8;
    constexpr int kHolding = static_cast<int>(ChannelOpener::kMostOpeningsOfAVolume) + 1;
    std::vector<std::unique_ptr<StalledShare>> shares;
    for (int file = 0; file < kPlayed; ++file)
        shares.push_back(std::make_unique<StalledShare>(1, L"song" + std::to_wstring(file) + L".mp3", L"album"));
    for (int file = 0; file < kHolding; ++file)
    {
        // Played again, as a user does whose song does not start, until it is tried.
        ASSERT_TRUE(WaitUntil([&] {
            Play(shares[file]->Path());
            return shares[file]->Openings() == 1;
        })) << file;
    }
    for (int file = kHolding; file < kPlayed; ++file)
        Play(shares[file]->Path());
    LetThemBeHeldUp(Clock::now());
    const auto reached = [&] {
        int openings = 0;
        for (const auto& share : shares)
            openings += share->Openings();
        return openings;
    };
    EXPECT_EQ(reached(), kHolding);

    const StalledShare another{1, L"another.mp3", L"album"};
    Play(another.Path());
    PumpFor(200ms);
    EXPECT_FALSE(m_player.HasError()) << "a queued opening is not a failed one";

    const std::wstring tone = MakeTone(440, 60);
    const Recorder recorder;
    Play(tone);
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_FALSE(m_player.HasError());

    Play(another.Path());
    PumpFor(500ms);
    EXPECT_FALSE(m_player.HasError());
    EXPECT_EQ(another.Openings(), 0) << "it waits for a thread of its volume";

    // One opening of the share ends; those that nobody wants any more are dropped, and the one played begins.
    shares.front()->Answer();
    ASSERT_TRUE(another.WaitForOpenings(1));
    EXPECT_EQ(reached(), kHolding);
    another.Answer();
    EXPECT_TRUE(WaitForPosition(500));
    EXPECT_FALSE(m_player.HasError());
    EXPECT_EQ(m_player.GetFile(), another.Path());
}

} // namespace
} // namespace ovra::test
