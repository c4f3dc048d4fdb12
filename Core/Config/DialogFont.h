// Fonts for the headings of the program's dialogs, sized in points.
#pragma once

#include "Base/Handles.h"

namespace ovra {

// The window's own font in bold, at 8 points.
UniqueFont CreateBoldFont(HWND window);

// Gives the control a plain Arial. The caller keeps the font for as long as the control lives.
[[nodiscard]] UniqueFont GiveHeadingFont(HWND control, int points);

} // namespace ovra
