#include "Support/Input.h"

#include "Base/Encoding.h"
#include "Base/Text.h"
#include "Support/Desktop.h"
#include "Support/HostTools.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <functional>
#include <future>

namespace ovra::test {
namespace {

// Lets a window see one event before the next, as it would from a hand.
constexpr char kPause[] = "sleep 0.05 ";

// Runs the steps on a thread of their own, while the test's own windows go on getting messages: one of them may run a
// modal loop, such as that of a drag, which returns only once the steps are done.
void Perform(std::function<void()> steps)
{
    const auto finished = std::async(std::launch::async, std::move(steps));
    EXPECT_TRUE(WaitUntil([&] { return finished.wait_for(0s) == std::future_status::ready; }));
}

Command Xdotool(const std::string& script)
{
    Command command{"xdotool"};
    for (std::string& word : SplitNarrow(script, " "))
        command.emplace_back(std::move(word));
    return command;
}

void PerformScript(const std::string& script)
{
    Perform([command = Xdotool(script)] { RunTool(command); });
}

std::string MoveTo(POINT point)
{
    return "mousemove -- " + std::to_string(point.x) + " " + std::to_string(point.y) + " " + kPause;
}

std::string Operate(const char* verb, MouseButton button)
{
    return verb + (" " + std::to_string(static_cast<int>(button))) + " " + kPause;
}

// Performs a script that presses a button at the point, once that can no longer complete a double click, and then the
// further steps.
void PerformPress(POINT point, const std::string& script, const std::function<void()>& afterwards = {})
{
    static RECT lastSpot{};
    static ULONGLONG lastTime = 0;
    if (PtInRect(&lastSpot, point))
    {
        EXPECT_TRUE(WaitUntil([] { return GetTickCount64() - lastTime > GetDoubleClickTime(); }));
    }

    Perform([&, command = Xdotool(MoveTo(point) + script)] {
        RunTool(command);
        if (afterwards)
            afterwards();
    });
    lastTime = GetTickCount64();
    lastSpot = {point.x, point.y, point.x + 1, point.y + 1};
    InflateRect(&lastSpot, GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK));
}

// A window measures a drag from where the cursor is when it gets to the press, which on a busy machine is late. Taking
// the capture shows that it has got there; one that never takes it only costs the wait. This runs beside the window's
// thread, which may be the test's own, busy in the modal loop that the press began.
void AwaitCapture(POINT pressed)
{
    const DWORD thread = GetWindowThreadProcessId(WindowFromPoint(pressed), nullptr);
    GUITHREADINFO info{.cbSize = sizeof info};
    static_cast<void>(WaitUntil([&] { return GetGUIThreadInfo(thread, &info) && info.hwndCapture; }, 2s));
    Sleep(100);
}

} // namespace

void MoveMouse(POINT point)
{
    PerformScript(MoveTo(point));
}

void Click(POINT point, MouseButton button)
{
    PerformPress(point, Operate("mousedown", button) + Operate("mouseup", button));
}

void Click(HWND control)
{
    ASSERT_TRUE(IsWindowVisible(control)) << "There is no such control to click.";
    Click(CentreOf(control));
}

void DoubleClick(POINT point)
{
    PerformPress(point, Operate("click --repeat 2 --delay 40", MouseButton::Left));
}

void Drag(POINT from, POINT to)
{
    constexpr int kSteps = 8;
    std::string moves;
    for (int step = 1; step <= kSteps; ++step)
        moves += MoveTo({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    const Command release = Xdotool(moves + kPause + Operate("mouseup", MouseButton::Left));
    PerformPress(from, Operate("mousedown", MouseButton::Left), [&] {
        AwaitCapture(from);
        RunTool(release);
    });
}

void PressMouse(POINT point, MouseButton button)
{
    PerformPress(point, Operate("mousedown", button));
}

void ReleaseMouse(MouseButton button)
{
    PerformScript(Operate("mouseup", button));
}

void TurnWheel(POINT point, int notches)
{
    // To X, the wheel's two directions are buttons 4 and 5.
    const std::string count = std::to_string(std::abs(notches));
    PerformScript(MoveTo(point) + "click --delay 30 --repeat " + count + (notches > 0 ? " 4" : " 5"));
}

void PressKeys(const std::string& keys)
{
    PerformScript("key --delay 50 " + keys);
}

void TypeText(std::wstring_view text)
{
    const Command command{"xdotool", "type", "--delay", 50, "--", WideToUtf8(text)};
    Perform([&] { RunTool(command); });
}

void DropFiles(HWND window, const std::vector<std::wstring>& paths)
{
    std::wstring list;
    for (const std::wstring& path : paths)
        list += path + L'\0';
    const std::size_t listSize = (list.size() + 1) * sizeof(wchar_t);
    auto* drop = static_cast<DROPFILES*>(GlobalAlloc(GPTR, sizeof(DROPFILES) + listSize)); // the receiver frees it
    *drop = {sizeof(DROPFILES), {}, FALSE, TRUE};
    std::memcpy(drop + 1, list.c_str(), listSize);
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

} // namespace ovra::test
