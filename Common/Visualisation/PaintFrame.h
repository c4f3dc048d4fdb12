// Shows a visualisation's frame in its window.
#pragma once

#include "Base/Win32.h"
#include "Visualisation/Scope.h"

namespace ovra {

// Premultiplies the frame in place, and stretches it over the whole client area.
void PaintFrame(HWND window, const Frame& frame);

} // namespace ovra
