// The track bars and drop-down lists of the pages, without their messages' casts.
#pragma once

#include "Base/Win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>

namespace ovra {

inline void SetUpTrackBar(HWND bar, int minimum, int maximum, int tickSpacing)
{
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
    SendMessageW(bar, TBM_SETTICFREQ, tickSpacing, 0);
}

inline int TrackPositionOf(HWND bar)
{
    return static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0));
}

inline void SetTrackPosition(HWND bar, int position)
{
    if (position != TrackPositionOf(bar))
        SendMessageW(bar, TBM_SETPOS, TRUE, position);
}

// Empty when nothing is selected.
inline std::wstring SelectedTextOf(HWND list)
{
    const int entry = ComboBox_GetCurSel(list);
    if (entry == CB_ERR)
        return {};
    std::wstring text(ComboBox_GetLBTextLen(list, entry), L'\0');
    ComboBox_GetLBText(list, entry, text.data());
    return text;
}

} // namespace ovra
