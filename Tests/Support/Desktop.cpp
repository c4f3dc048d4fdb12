/*
 * Finds windows by listing them and filtering the list, and reads their text, class, owner and
 * place. Both listings share the Collect callback, and every search ends in FirstVisible.
 * WaitForWindow lists anew on each try until WaitUntil gives up, while FindControl and
 * FindControlOfClass look just once.
 */
#include "Support/Desktop.h"

#include "Base/Text.h"

#include <algorithm>

namespace ovra::test {
namespace {

BOOL CALLBACK Collect(HWND window, LPARAM windows)
{
    // The LPARAM carries the caller's vector. Returning TRUE keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

HWND FirstVisible(const std::vector<HWND>& windows, const std::function<bool(HWND)>& test)
{
    // Visibility is asked first, so the test, which may have to send a message to the window, is
    // spared the hidden ones.
    const auto found = std::ranges::find_if(windows, [&](HWND each) { return IsWindowVisible(each) && test(each); });
    return found == windows.end() ? nullptr : *found;
}

} // namespace

bool IsOnTestDesktop()
{
    // Without a buffer the call returns the size needed, terminator included, so a variable that
    // is set gives more than 0.
    return GetEnvironmentVariableW(L"OVRA_DESKTOP", nullptr, 0) != 0;
}

std::vector<HWND> TopWindows()
{
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> ChildWindows(HWND parent)
{
    std::vector<HWND> windows;
    // Given a null parent, EnumChildWindows would list the top-level windows instead. The check
    // lets a failed WaitForWindow be passed on and find nothing.
    if (parent)
        EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND WaitForWindow(const std::function<bool(HWND)>& test)
{
    HWND window = nullptr;
    return WaitUntil([&] { return (window = FirstVisible(TopWindows(), test)) != nullptr; }) ? window : nullptr;
}

HWND WaitForWindow(std::wstring_view title)
{
    return WaitForWindow([title](HWND window) { return TextOf(window) == title; });
}

HWND FindControl(HWND parent, std::wstring_view text)
{
    return FirstVisible(ChildWindows(parent), [text](HWND control) {
        std::wstring label = TextOf(control);
        // Every ampersand goes, so a button labelled "&Play" is found as "Play".
        std::erase(label, L'&');
        return label == text;
    });
}

HWND FindControlOfClass(HWND parent, std::wstring_view className)
{
    return FirstVisible(ChildWindows(parent), [&](HWND control) { return EqualsNoCase(ClassOf(control), className); });
}

std::wstring TextOf(HWND window)
{
    // GetWindowText does not ask a control of another process, and waits for ever on a hung one of our own.
    constexpr UINT kTimeoutMs = 2000;
    // Longer text is cut to this size. If the window does not answer in time the buffer stays
    // zeroed, and the result is empty.
    std::wstring text(8192, L'\0');
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, kTimeoutMs,
                        &length);
    return text.c_str();
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, std::size(name));
    return name;
}

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

RECT RectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT CentreOf(HWND window)
{
    const RECT rect = RectOf(window);
    // A window from (100, 100) to (160, 140) gives (130, 120).
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT PointIn(HWND window, int clientX, int clientY)
{
    POINT point{clientX, clientY};
    ClientToScreen(window, &point);
    return point;
}

} // namespace ovra::test
