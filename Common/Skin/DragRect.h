// The chequered outline that shows where a window will be when a resize ends.
#pragma once

#include "Base/Handles.h"

namespace ovra {

// Every other pixel.
UniqueBrush MakeChequeredBrush();

// Inverts a frame along the inside of `rect`, and in the same stroke takes back the one drawn at `previous`. Either
// may be empty: the first outline has no previous one, and the last is erased by drawing none.
void DrawDragRect(HDC dc, const RECT& rect, const RECT& previous);

} // namespace ovra
