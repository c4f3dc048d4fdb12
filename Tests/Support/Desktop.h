// Finds windows on the test desktop, whichever process they belong to.
#pragma once

#include "Base/Win32.h"
#include "Support/Wait.h"

#include <string>
#include <vector>

namespace ovra::test {

// Whether this runs under Tools/desktop, where every window and the whole user profile are the test's own.
bool IsOnTestDesktop();

// Topmost first, hidden ones included.
std::vector<HWND> TopWindows();
std::vector<HWND> ChildWindows(HWND parent); // at every depth

// The first visible top-level window that passes the test, or has exactly that title; null when none comes in time.
HWND WaitForWindow(const std::function<bool(HWND)>& test);
HWND WaitForWindow(std::wstring_view title);

// The first visible control with exactly that text, "&" apart, or of that class; null when there is none.
HWND FindControl(HWND parent, std::wstring_view text);
HWND FindControlOfClass(HWND parent, std::wstring_view className);

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
DWORD ProcessOf(HWND window);

// In screen coordinates.
RECT RectOf(HWND window);
POINT CentreOf(HWND window);
POINT PointIn(HWND window, int clientX, int clientY);

} // namespace ovra::test
