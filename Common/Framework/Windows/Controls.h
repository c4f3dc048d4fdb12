// What windows and their controls need again and again: texts, icons, dropped files, the wheel and a gradient.
#pragma once

#include "Base/Handles.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace ovra {

// The whole text of a window or control.
std::wstring WindowTextOf(HWND window);

// An icon resource at the system's two sizes.
UniqueIcon LoadSmallIcon(HINSTANCE module, int resourceId);
UniqueIcon LoadLargeIcon(HINSTANCE module, int resourceId);

// The dropped paths. The drop is finished afterwards.
std::vector<std::wstring> TakeDroppedFiles(HDROP drop);

// The lines that a turn of the wheel scrolls under the user's settings.
float GetWheelLines(float delta, float pageLines);

void DrawGradient(HDC dc, bool vertical, const RECT& rect, COLORREF from, COLORREF to);

} // namespace ovra
