// The test desktop's real mouse and keyboard: input arrives through the X server, as a user's would. Points are in
// screen coordinates. A call returns when the input has been sent, so wait for its effect with WaitUntil.
#pragma once

#include "Base/Win32.h"

#include <string>
#include <vector>

namespace ovra::test {

enum class MouseButton
{
    Left = 1,
    Middle = 2,
    Right = 3,
};

void MoveMouse(POINT point);

// Two clicks on one spot are kept far enough apart not to count as a double click.
void Click(POINT point, MouseButton button = MouseButton::Left);
void Click(HWND control);
void DoubleClick(POINT point);

// Presses the left button, moves in steps, and lets go.
void Drag(POINT from, POINT to);

// For looking at a window while the button is held.
void PressMouse(POINT point, MouseButton button = MouseButton::Left);
void ReleaseMouse(MouseButton button = MouseButton::Left);

// Positive notches turn the wheel away from the user.
void TurnWheel(POINT point, int notches);

// X key names, joined by '+' and separated by blanks: "ctrl+a Delete", "Down Down Return", "XF86AudioPlay".
void PressKeys(const std::string& keys);
void TypeText(std::wstring_view text);

// Drops files on a window of the test's own process, without the mouse.
void DropFiles(HWND window, const std::vector<std::wstring>& paths);

} // namespace ovra::test
