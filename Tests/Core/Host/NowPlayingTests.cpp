#include "Host/NowPlaying.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// A loaded file that is not known yet is asked about again after a pause that doubles up to half a minute, at once
// when its volume has answered meanwhile, from a second again after that, and afresh when another file is loaded.
TEST(NowPlaying, AFileNotKnownYetIsAskedAgainLessAndLessOftenAndAtOnceWhenItsVolumeAnswers)
{
    NowPlaying nowPlaying;
    nowPlaying.SetLoadedFile(L"N:\\song.mp3");
    Clock::time_point now{};
    EXPECT_TRUE(nowPlaying.IsTimeToAskAgain(0, now));

    for (const int pause : {1, 2, 4, 8, 16, 30, 30})
    {
        nowPlaying.PutOffAsking(7, now);
        EXPECT_FALSE(nowPlaying.IsTimeToAskAgain(7, now + seconds{pause} - std::chrono::milliseconds{1})) << pause;
        EXPECT_TRUE(nowPlaying.IsTimeToAskAgain(8, now)) << pause << ": the volume answered";
        now += seconds{pause};
        EXPECT_TRUE(nowPlaying.IsTimeToAskAgain(7, now)) << pause;
    }

    // The volume answers after its silence while the file does not: the pauses start again.
    nowPlaying.PutOffAsking(8, now);
    EXPECT_FALSE(nowPlaying.IsTimeToAskAgain(8, now + std::chrono::milliseconds{999}));
    EXPECT_TRUE(nowPlaying.IsTimeToAskAgain(8, now + seconds{1}));

    nowPlaying.SetLoadedFile(L"N:\\other.mp3");
    EXPECT_TRUE(nowPlaying.IsTimeToAskAgain(7, now));
    nowPlaying.PutOffAsking(7, now);
    EXPECT_FALSE(nowPlaying.IsTimeToAskAgain(7, now + std::chrono::milliseconds{999}));
    EXPECT_TRUE(nowPlaying.IsTimeToAskAgain(7, now + seconds{1}));
}

} // namespace
} // namespace ovra::test
