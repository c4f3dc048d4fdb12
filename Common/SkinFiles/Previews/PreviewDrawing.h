// Previews between bitmaps and the screen.
#pragma once

#include "Base/Win32.h"
#include "SkinFiles/Previews/PreviewCell.h"

#include <optional>

namespace ovra {

// The cell for a rendered skin, on the system's window colour. Nothing for a null bitmap.
std::optional<PreviewCell> PreviewCellOf(HBITMAP bitmap);

// Draws the cell with its top-left corner at (x, y), inside a frame of a system colour. Null is a blank cell.
void DrawPreviewCell(HDC dc, int x, int y, const PreviewCell* cell, int frameColour, int frameWidth);

// Sizes an owner-drawn control for a cell in a thin frame. That size is in pixels and the dialog's follows its font, so
// the dialog grows by what is missing.
void FitPreviewControl(HWND dialog, int controlId);
void DrawPreviewControl(const DRAWITEMSTRUCT& item, const PreviewCell& cell);

} // namespace ovra
