#include "Base/AskAgain.h"

#include <gtest/gtest.h>

#include <vector>

namespace ovra::test {
namespace {

using Clock = AskAgain::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Each question is asked when the last pause is over, with the volume's count as it was then; what follows is the pause
// after it, and whether the volume had answered after a silence.
TEST(AskAgain, ThePauseDoublesWhileTheVolumeIsSilentAndStartsAgainWhenItAnswersAfterASilence)
{
    const struct
    {
        const char* what;
        std::vector<unsigned> counts; // before each question
        std::vector<int> pauses;      // after it, in seconds
        std::vector<bool> woke;
    } kCases[] = {
        {"silent", {7, 7, 7, 7, 7, 7, 7}, {1, 2, 4, 8, 16, 30, 30}, {0, 0, 0, 0, 0, 0, 0}},
        {"wakes after a silence", {7, 7, 7, 7, 8}, {1, 2, 4, 8, 1}, {0, 0, 0, 0, 1}},
        {"goes on answering", {7, 8, 9, 10, 11}, {1, 1, 2, 4, 8}, {0, 1, 0, 0, 0}},
        {"answers, falls silent, answers", {7, 8, 8, 8, 9}, {1, 1, 2, 4, 1}, {0, 1, 0, 0, 1}},
    };
    for (const auto& [what, counts, pauses, woke] : kCases)
    {
        SCOPED_TRACE(what);
        AskAgain asking;
        Clock::time_point now{};
        EXPECT_TRUE(asking.IsDue(counts[0], now)) << "never asked";
        for (std::size_t i = 0; i < counts.size(); ++i)
        {
            EXPECT_EQ(asking.PutOff(counts[i], now), woke[i]) << i;
            EXPECT_EQ(asking.Due() - now, seconds{pauses[i]}) << i;
            EXPECT_FALSE(asking.IsDue(counts[i], asking.Due() - milliseconds{1})) << i;
            EXPECT_TRUE(asking.IsDue(counts[i] + 1, now)) << i << ": the volume answered meanwhile";
            EXPECT_FALSE(asking.IsDue(counts[i] + 1, now, true)) << i << ": others answered, and this one failed";
            now = asking.Due();
            EXPECT_TRUE(asking.IsDue(counts[i], now)) << i;
        }
    }
}

// A file of the volume that answers, as another entry, starts the pause again, and the count's next move does not.
TEST(AskAgain, AVolumeThatAnsweredOtherwiseStartsThePauseAgain)
{
    AskAgain asking;
    Clock::time_point now{};
    for (int i = 0; i < 4; ++i)
        asking.PutOff(7, now);
    EXPECT_FALSE(asking.HasVolumeAnswered());
    asking.Answered(now);
    EXPECT_TRUE(asking.HasVolumeAnswered());
    EXPECT_EQ(asking.Due() - now, seconds{1});
    EXPECT_FALSE(asking.PutOff(8, now));
    EXPECT_EQ(asking.Due() - now, seconds{2});
}

} // namespace
} // namespace ovra::test
