#include "Host/LaterBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ovra::test {
namespace {

// Records the boxes shown, and whether one was shown while another was up. What a box's own loop lets in is played
// by `whileUp`, called once for each box.
struct Screen
{
    std::vector<std::wstring> shown;
    int up = 0;
    bool stacked = false;
    std::function<void(const LaterBox&)> whileUp = [](const LaterBox&) {};

    LaterBoxes::Show Show()
    {
        return [this](const LaterBox& box) {
            stacked = stacked || up > 0;
            ++up;
            shown.push_back(box.text);
            whileUp(box);
            --up;
        };
    }
};

TEST(LaterBoxes, ABoxOutsideABeatIsShownAtOnceAndOneInsideItOnceTheBeatHasReturned)
{
    Screen screen;
    LaterBoxes boxes{screen.Show()};
    boxes.Raise({L"now"});
    EXPECT_EQ(screen.shown, std::vector<std::wstring>{L"now"});

    {
        const LaterBoxes::Beat beat{boxes};
        boxes.Raise({L"first"});
        boxes.Raise({L"second"});
        boxes.ShowWaiting(); // nothing while the beat runs
        EXPECT_EQ(screen.shown.size(), 1u);
    }
    EXPECT_TRUE(boxes.HasWaiting());
    boxes.ShowWaiting();
    EXPECT_EQ(screen.shown, (std::vector<std::wstring>{L"now", L"first", L"second"}));
    EXPECT_FALSE(boxes.HasWaiting());
}

// A box's loop lets the heartbeat in, whose beat raises another box and whose posting then asks for those that wait:
// the new box comes after the first is closed, never on top of it, and in the order raised.
TEST(LaterBoxes, ABoxRaisedWhileAnotherIsUpWaitsUntilItIsClosed)
{
    Screen screen;
    LaterBoxes boxes{screen.Show()};
    int beats = 0;
    screen.whileUp = [&](const LaterBox&) {
        if (++beats > 2)
            return;
        {
            const LaterBoxes::Beat beat{boxes};
            boxes.Raise({L"from beat " + std::to_wstring(beats)});
        }
        boxes.ShowWaiting();
        boxes.Raise({L"outside a beat " + std::to_wstring(beats)});
    };
    boxes.Raise({L"first"});
    EXPECT_FALSE(screen.stacked);
    EXPECT_EQ(screen.shown, (std::vector<std::wstring>{L"first", L"from beat 1", L"outside a beat 1", L"from beat 2",
                                                       L"outside a beat 2"}));
    EXPECT_FALSE(boxes.HasWaiting());
}

// The program is asked to quit while a box is up, whose loop takes the quit message and closes it: the boxes after it
// would close as soon as they showed, so they wait for the end, where a box that tells of lost work is still shown and
// one about what the user has closed is not.
TEST(LaterBoxes, ThoseWaitingWhenTheProgramQuitsAreShownAtTheEndIfTheyTellOfALoss)
{
    Screen screen;
    LaterBoxes boxes{screen.Show()};
    screen.whileUp = [&](const LaterBox& box) {
        if (box.text == L"up")
            PostQuitMessage(0);
    };
    {
        const LaterBoxes::Beat beat{boxes};
        boxes.Raise({L"up"});
        boxes.Raise({L"Error playing"});
        boxes.Raise({.text = L"Unable to write", .tellsOfLoss = true});
    }
    boxes.ShowWaiting();
    EXPECT_EQ(screen.shown, std::vector<std::wstring>{L"up"});

    MSG quit;
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    boxes.ShowAtTheEnd();
    EXPECT_EQ(screen.shown, (std::vector<std::wstring>{L"up", L"Unable to write"}));
    EXPECT_FALSE(boxes.HasWaiting());
}

} // namespace
} // namespace ovra::test
