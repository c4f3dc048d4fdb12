// How a row of the playlist looks.
#pragma once

#include "Base/Win32.h"
#include "Songbook/List/PlaylistEntry.h"

namespace ovra {

struct RowLook
{
    COLORREF background;
    COLORREF text;
    HICON icon; // null for none
    bool numbered;
};

// In the font that the device context has.
void DrawRow(HDC dc, const RECT& row, const PlaylistEntry& entry, const RowLook& look);

} // namespace ovra
