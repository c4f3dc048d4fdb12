// Small sums on the system's rectangles.
#pragma once

#include "Base/Win32.h"

namespace ovra {

constexpr int WidthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr int HeightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// In screen coordinates; all 0 without a window.
inline RECT WindowRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

inline RECT ClientRectOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

inline RECT ScreenToClientRect(HWND window, RECT rect)
{
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The primary monitor without the taskbar.
inline RECT PrimaryWorkArea()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

inline POINT CursorPosition()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor;
}

inline void MoveWindowTo(HWND window, int x, int y)
{
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

inline void ResizeWindowTo(HWND window, int width, int height)
{
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace ovra
