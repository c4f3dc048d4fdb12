/*
 * Checks how a saved frame is fitted onto the monitors' work areas. Each case pairs a frame and a
 * list of monitors with the frame expected back: one that overlaps a monitor keeps its position,
 * one that overlaps none moves into the nearest, and too large a size is cut.
 */
#include "Base/ScreenPlace.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace ovra {
namespace {

constexpr ScreenFrame kPrimary{0, 0, 1280, 800};
constexpr ScreenFrame kRight{1280, 0, 1024, 768}; // a second monitor, to the right of the first

} // namespace

// GoogleTest finds this by argument-dependent lookup, which does not search the unnamed namespace,
// so that one is closed around it.
void PrintTo(const ScreenFrame& frame, std::ostream* out)
{
    *out << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
}

namespace {

TEST(ScreenPlace, AFrameOnAMonitorStaysAndOneOffAllComesBackIntoTheNearest)
{
    const std::vector<ScreenFrame> one{kPrimary}, two{kPrimary, kRight};
    struct Case
    {
        ScreenFrame saved;
        const std::vector<ScreenFrame>& monitors;
        ScreenFrame expected;
    };
    // Each axis is clamped by itself: for 300x400 at 5000,3000, x becomes 1280 - 300 = 980 and y
    // 800 - 400 = 400. On the second monitor, 3000 becomes 1280 + 1024 - 300 = 2004.
    const Case cases[] = {
        {{100, 50, 300, 400}, one, {100, 50, 300, 400}},
        {{1200, 700, 300, 400}, one, {1200, 700, 300, 400}}, // partly on it
        {{-250, -350, 300, 400}, one, {-250, -350, 300, 400}},
        {{5000, 3000, 300, 400}, one, {980, 400, 300, 400}},
        {{INT_MAX, INT_MAX, 300, 400}, one, {980, 400, 300, 400}},
        {{INT_MIN, INT_MIN, 300, 400}, one, {0, 0, 300, 400}},
        {{1280, 100, 300, 400}, one, {980, 100, 300, 400}}, // just past the edge
        {{1500, 100, 300, 400}, one, {980, 100, 300, 400}}, // the second monitor is gone
        {{1500, 100, 300, 400}, two, {1500, 100, 300, 400}},
        {{3000, 100, 300, 400}, two, {2004, 100, 300, 400}},
        {{100, 50, 300, 99'999'999}, one, {100, 50, 300, 800}},
        {{1400, 0, 300, 1000}, two, {1400, 0, 300, 768}}, // cut to the monitor that it is on
        {{5000, 3000, INT_MAX, INT_MAX}, one, {0, 0, 1280, 800}},
        {{-5000, 100, 99'999, 400}, one, {0, 100, 1280, 400}}, // cut, it would lie off every monitor
        {{5000, 3000, 300, 400}, {}, {5000, 3000, 300, 400}},
    };
    for (const auto& [saved, monitors, expected] : cases)
        EXPECT_EQ(FitOntoWorkAreas(saved, monitors), expected) << testing::PrintToString(saved);
}

TEST(ScreenPlace, AWorkAreaWithoutExtentIsNoPlaceToGo)
{
    // The area at 2000 is nearer to the frame than kPrimary, but its negative width rules it out.
    const std::vector<ScreenFrame> monitors{{0, 0, 0, 0}, {2000, 0, -5, 800}, kPrimary};
    EXPECT_EQ(FitOntoWorkAreas({5000, 3000, 300, 400}, monitors), (ScreenFrame{980, 400, 300, 400}));
}

} // namespace
} // namespace ovra
