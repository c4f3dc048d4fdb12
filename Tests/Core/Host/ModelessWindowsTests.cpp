/*
 * Checks which registered modeless window is offered a key press, and how the list copes with
 * windows that leave it. The windows are real ones that accept each key and count it, so the
 * counters show who was asked.
 */
#include "Host/ModelessWindows.h"

#include "Framework/Windows/OvraWindow.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

class GreedyWindow : public OvraWindow
{
public:
    GreedyWindow() : OvraWindow(nullptr)
    {
        SetInstance(GetModuleHandleW(nullptr));
        CreateWithClass({.className = L"Greedy", .style = WS_POPUP, .width = 50, .height = 50, .show = true});
    }

    // The incremented count is never zero here, so each key is reported as taken and goes no
    // further.
    bool TranslateAccelerator(MSG*) override { return ++taken; }

    int taken = 0;
};

TEST(ModelessWindows, TheForegroundOneGetsAKeyFirstAndARemovedOneNever)
{
    GreedyWindow first;
    GreedyWindow second;
    ModelessWindows windows;
    windows.Register(&first);
    windows.Register(&second);
    ASSERT_TRUE(WaitUntil([&] { return SetForegroundWindow(second.GetHwnd()); }));

    MSG key{.message = WM_KEYDOWN};
    EXPECT_TRUE(windows.Translate(key));
    EXPECT_EQ(std::pair(first.taken, second.taken), std::pair(0, 1));

    // The second window is still in the foreground, but the key now goes to the first.
    windows.Unregister(&second);
    EXPECT_TRUE(windows.Translate(key));
    EXPECT_EQ(std::pair(first.taken, second.taken), std::pair(1, 1));
}

TEST(ModelessWindows, AWindowThatIsReopenedAndClosedLeavesNothingBehind)
{
    GreedyWindow window;
    ModelessWindows windows;
    for (int round = 0; round < 2; ++round)
    {
        windows.Register(&window);
        windows.Unregister(&window);
    }
    // Unregistering leaves a null entry in place, so two rounds leave two until EraseRemoved drops
    // them.
    ASSERT_EQ(windows.GetCount(), 2u);
    EXPECT_EQ(windows.GetAt(1), nullptr);
    windows.EraseRemoved();
    EXPECT_EQ(windows.GetCount(), 0u);
}

} // namespace
} // namespace ovra::test
