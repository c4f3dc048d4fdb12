#include "Support/Input.h"

#include "Base/Encoding.h"
#include "Base/Text.h"
#include "Support/Desktop.h"
#include "Support/HostTools.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>

namespace ovra::test {
namespace {

// Lets a window see one event before the next, as it would from a hand.
constexpr char kPause[] = "sleep 0.05 ";

// The test's own windows go on getting messages meanwhile, and may run a modal loop such as that of a drag. The work
// is done on another thread, since such a loop returns only when the work has released the button.
void Perform(std::function<void()> work)
{
    const auto finished = std::async(std::launch::async, std::move(work));
    EXPECT_TRUE(WaitUntil([&] { return finished.wait_for(0s) == std::future_status::ready; }));
}

void Perform(const Command& command)
{
    Perform([&] { RunTool(command); });
}

Command ScriptCommand(const std::string& script)
{
    Command command{"xdotool"};
    for (std::string& word : SplitNarrow(script, " "))
        command.emplace_back(std::move(word));
    return command;
}

void PerformScript(const std::string& script)
{
    Perform(ScriptCommand(script));
}

std::string MoveTo(POINT point)
{
    return "mousemove -- " + std::to_string(point.x) + " " + std::to_string(point.y) + " " + kPause;
}

std::string Operate(const char* verb, MouseButton button)
{
    return verb + (" " + std::to_string(static_cast<int>(button))) + " " + kPause;
}

// Performs a script that presses a button at the point, once that can no longer complete a double click, and then
// whatever follows on the same thread.
void PerformPress(POINT point, const std::string& script, const std::function<void()>& then = {})
{
    static RECT lastSpot{};
    static ULONGLONG lastTime = 0;
    if (PtInRect(&lastSpot, point))
    {
        EXPECT_TRUE(WaitUntil([] { return GetTickCount64() - lastTime > GetDoubleClickTime(); }));
    }

    Perform([&, command = ScriptCommand(MoveTo(point) + script)] {
        RunTool(command);
        lastTime = GetTickCount64();
        if (then)
            then();
    });
    lastSpot = {point.x, point.y, point.x + 1, point.y + 1};
    InflateRect(&lastSpot, GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK));
}

// A window measures a drag from where the cursor is when it gets to the press, which on a busy machine is late. Taking
// the capture shows that it has got there; one that never takes it only costs the wait. It waits without dispatching,
// for a thread that is not the window's.
void AwaitCapture(DWORD windowThread)
{
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    GUITHREADINFO info{.cbSize = sizeof info};
    while (!(GetGUIThreadInfo(windowThread, &info) && info.hwndCapture) && std::chrono::steady_clock::now() < deadline)
        Sleep(10);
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

    // The press may start the system's move loop of a window of this thread, which the moves have to reach.
    const DWORD windowThread = GetWindowThreadProcessId(WindowFromPoint(from), nullptr);
    const Command release = ScriptCommand(moves + kPause + Operate("mouseup", MouseButton::Left));
    PerformPress(from, Operate("mousedown", MouseButton::Left), [&] {
        AwaitCapture(windowThread);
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
    Perform({"xdotool", "type", "--delay", 50, "--", WideToUtf8(text)});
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
