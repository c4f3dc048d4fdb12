/*
 * Opens real windows on a fake host and sends them the messages that Windows would send, then
 * checks registration, anchored controls, snapping and docking, clicks, and what is passed on to
 * the core. Dialog is created from a dialog template, Panel as a plain popup of fixed size whose
 * overrides note the events they receive. The tests move the real mouse cursor and compare screen
 * coordinates, so they need a desktop to themselves.
 */
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Framework/Windows/OvraWindow.h"
#include "Support/Wait.h"

#include <gmock/gmock.h>

namespace ovra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kDialog = 1;
constexpr int kEdit = 10;
constexpr int kLabel = 11;

class Dialog : public OvraWindow
{
public:
    explicit Dialog(FakeHost& host, int id = kDialog) : OvraWindow(&host)
    {
        SetInstance(host.GetInstance());
        SetDialogId(id);
        Create(false, true);
    }
};

class Panel : public OvraWindow
{
public:
    // The size of 200 by 100 is what the snapping and docking tests reckon with.
    Panel(FakeHost& host, int x, int y) : OvraWindow(&host)
    {
        SetInstance(host.GetInstance());
        CreateWithClass(
            {.className = L"Panel", .style = WS_POPUP, .x = x, .y = y, .width = 200, .height = 100, .show = true});
    }

    void EnableDocking() { m_snapper.SetDocking(true); }

    // What the system's move loop does while the user drags an outline's corner to that point.
    POINT DragTo(int x, int y)
    {
        RECT frame = WindowRectOf(m_hwnd);
        // The cursor holds the panel 20 pixels inside its corner, and keeps that distance in each
        // step below.
        SetCursorPos(frame.left + 20, frame.top + 20);
        SendMessageW(m_hwnd, WM_ENTERSIZEMOVE, 0, 0);
        // Only the cursor is moved here, and the frame goes in unchanged. The window has to work
        // out the new place from the cursor and write it back through the pointer in WM_MOVING.
        for (const POINT corner : {POINT{x + 50, y + 50}, POINT{x, y}})
        {
            SetCursorPos(corner.x + 20, corner.y + 20);
            SendMessageW(m_hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&frame));
        }
        MoveWindowTo(m_hwnd, frame.left, frame.top);
        SendMessageW(m_hwnd, WM_EXITSIZEMOVE, 0, 0);
        return {frame.left, frame.top};
    }

    bool OnClick(int x, int, UINT) override { return Note("click", x); }
    bool OnDoubleClick(int x, int, UINT) override { return Note("double", x); }
    bool OnContextMenu(HWND, int x, int) override { return Note("menu", x); }

    std::vector<std::string> events;

private:
    // The x coordinate tells the events apart, and returning true reports them as handled.
    bool Note(const std::string& event, int x)
    {
        events.push_back(event + " " + std::to_string(x));
        return true;
    }
};

MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << arg.x << ", " << arg.y;
    return arg.x == x && arg.y == y;
}

TEST(Window, IsRegisteredOnlyWhileItExists)
{
    FakeHost host;
    // No dialog exists under this id, so there is no window to register.
    const Dialog missing{host, 999};
    EXPECT_THAT(host.ModelessWindows(), IsEmpty());

    Dialog dialog{host};
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_THAT(host.ModelessWindows(), ElementsAre(&dialog));

    SendMessageW(dialog.GetHwnd(), WM_CHAR, VK_ESCAPE, 0);
    // The window is gone while the object lives on, so the registration ends with the window and
    // not with the destructor.
    ASSERT_TRUE(WaitUntil([&] { return !dialog.IsWindow(); }));
    EXPECT_THAT(host.ModelessWindows(), IsEmpty());
}

TEST(Window, AnchoredControlsFollowItsSizeWithoutDrifting)
{
    FakeHost host;
    Dialog dialog{host};
    dialog.AnchorControl(kEdit, Anchor::Stretch, Anchor::Stay);
    dialog.AnchorControl(kLabel, Anchor::Proportional, Anchor::Stay);
    dialog.AnchorControl(IDCANCEL, Anchor::Move, Anchor::Move);
    const auto placeOf = [&](int id) { return ScreenToClientRect(dialog.GetHwnd(), WindowRectOf(dialog.GetItem(id))); };
    const RECT frame = WindowRectOf(dialog.GetHwnd()), edit = placeOf(kEdit), label = placeOf(kLabel),
               button = placeOf(IDCANCEL);

    // The sizes on the way are odd ones. If each step started from the rounded result of the one
    // before, the errors would add up by the last, which is twice the first width.
    for (const int width : {WidthOf(frame) + 7, WidthOf(frame) + 33, WidthOf(frame) * 2})
        MoveWindow(dialog.GetHwnd(), frame.left, frame.top, width, HeightOf(frame) + 50, TRUE);

    EXPECT_EQ(placeOf(kEdit).left, edit.left);
    EXPECT_EQ(placeOf(kEdit).right, edit.right + WidthOf(frame));
    EXPECT_EQ(placeOf(kLabel).left, label.left * 2);
    EXPECT_EQ(placeOf(IDCANCEL).left, button.left + WidthOf(frame));
    EXPECT_EQ(placeOf(IDCANCEL).top, button.top + 50);
}

TEST(Window, SnapsToTheScreenAndToWindowsThatItFaces)
{
    FakeHost host;
    Panel other{host, 600, 300};
    Panel panel{host, 100, 100};

    // Ten pixels from the edge of the screen still snaps, eleven does not.
    EXPECT_THAT(panel.DragTo(10, 200), IsAt(0, 200));
    EXPECT_THAT(panel.DragTo(11, 200), IsAt(11, 200));
    // At 394 the panel's right edge is at 594, six short of the other window at 600, so it moves
    // to 400.
    EXPECT_THAT(panel.DragTo(394, 305), IsAt(400, 305));
    // Equally near, but from 500 to 600 the panel lies below the other window, which ends at 400,
    // and does not face it.
    EXPECT_THAT(panel.DragTo(394, 500), IsAt(394, 500));
    other.Show(SW_HIDE);
    EXPECT_THAT(panel.DragTo(394, 305), IsAt(394, 305));
}

TEST(Window, WithDockingTakesTouchingWindowsAlong)
{
    FakeHost host;
    Panel panel{host, 100, 100};
    // Its left edge at 300 is the panel's right edge, 100 + 200, while the next one lies partly
    // under the panel.
    const Panel touching{host, 300, 100};
    const Panel overlapping{host, 105, 150};
    panel.EnableDocking();

    panel.DragTo(500, 400);
    // The panel went 400 to the right, and the touching window with it, from 300 to 700.
    EXPECT_EQ(WindowRectOf(touching.GetHwnd()).left, 700);
    EXPECT_EQ(WindowRectOf(overlapping.GetHwnd()).left, 105);
}

TEST(Window, TellsAClickFromADoubleClickAndKeepsCoordinatesSigned)
{
    FakeHost host;
    Panel panel{host, 100, 100};
    // Read as unsigned, the x of -40 would come out as 65496.
    SendMessageW(panel.GetHwnd(), WM_CONTEXTMENU, 0, MAKELPARAM(-40, 0));
    // The first two releases make a double click, reported with the second. The third may yet
    // become one, so it counts as a click only after a wait.
    for (const int x : {1, 2, 3})
        SendMessageW(panel.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, 0));
    EXPECT_THAT(panel.events, ElementsAre("menu -40", "double 2"));

    ASSERT_TRUE(WaitUntil([&] { return panel.events.size() == 3; }));
    EXPECT_EQ(panel.events.back(), "click 3");
}

TEST(Window, PassesMediaKeysAndTheEndOfTheSessionToTheCore)
{
    FakeHost host;
    Identifier receiver;
    host.On(msg::kProgressForward, [&](const ComponentMessage& message) { receiver = message.destination; });
    const Panel panel{host, 100, 100};

    // The command is in the high word of lParam.
    SendMessageW(panel.GetHwnd(), WM_APPCOMMAND, 0, MAKELPARAM(0, APPCOMMAND_MEDIA_FAST_FORWARD));
    EXPECT_EQ(receiver, destination::kCore);

    // FALSE in wParam means that the session does not end after all.
    SendMessageW(panel.GetHwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(host.Count(msg::kKill), 0) << "the log-off was cancelled";
    SendMessageW(panel.GetHwnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(host.Count(msg::kKill), 1);
}

} // namespace
} // namespace ovra::test
