#include "PlayerFixture.h"

#include "Support/Process.h"
#include "Support/StalledShare.h"

#include <chrono>
#include <vector>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

// How long stopping, changing the output or ending may take while a file does not answer.
constexpr auto kPromptly = 3s;

class StalledFile : public PlayerFixture
{
protected:
    void SetUp() override { ASSERT_NE(BASS_PluginLoad(AddOnPath().c_str()), 0u); }

    static std::wstring AddOnPath() { return BuildFolder() / L"TestAddOns" / L"pipe-addon.dll"; }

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
    const StalledShare share{4};
    Play(share.Path());
    ASSERT_TRUE(share.WaitForOpenings(1));
    EXPECT_LT(TimeOf([&] { m_player.Stop(); }), kPromptly);

    Play(share.Path());
    ASSERT_TRUE(share.WaitForOpenings(2));
    EXPECT_LT(TimeOf([&] {
                  m_player.Shutdown();
                  m_player.SetOutputMono(true);
                  m_player.Initialise();
                  m_player.Reload(); // the file is opened once more, on the new output
              }),
              kPromptly);
    ASSERT_TRUE(share.WaitForOpenings(3));

    // A program of its own ends while its opening still waits for the share, which never answers it.
    {
        const std::wstring eventName = L"Local\\ovra-small-player-" + std::to_wstring(GetCurrentProcessId());
        const UniqueHandle end{CreateEventW(nullptr, TRUE, FALSE, eventName.c_str())};
        const Process program{BuildFolder() / L"SmallPlayer.exe", {share.Path(), AddOnPath(), eventName}};
        ASSERT_TRUE(share.WaitForOpenings(4));
        const Clock::time_point start = Clock::now();
        SetEvent(end.get());
        EXPECT_EQ(program.WaitForExit(), 0u);
        EXPECT_LT(Clock::now() - start, kPromptly);
    }

    const Recorder recorder;
    Play(MakeTone(440, 60));
    ASSERT_TRUE(recorder.WaitForPitch(440));
    const std::uint32_t playing = m_player.GetChannelHandle();

    // The share answers at last. Each opening of this program, two of them begun on an output that has gone, makes its
    // channel on the present output and frees it.
    share.Answer();
    EXPECT_TRUE(share.WaitUntilLetGo());
    EXPECT_EQ(m_player.GetChannelHandle(), playing);
    EXPECT_FALSE(m_player.HasError());
    EXPECT_TRUE(recorder.WaitForPitch(440));
}

} // namespace
} // namespace ovra::test
