// Draws the tall rows that the lists of plug-ins, file types and hot keys share: an icon, a bold title, and a line of
// detail below it.
#pragma once

#include "Base/Handles.h"

#include <string>

namespace ovra {

struct RowLook
{
    enum class State
    {
        Active,
        Inactive,
        Broken
    };

    State state = State::Active;
    HICON icon = nullptr;
    bool greyIcon = false;
    bool showSwitch = false; // a small icon at the right says whether the row is active
    bool redText = false;
    std::wstring title;
    std::wstring titleAside; // at the right of the title's line
    std::wstring detail;
    std::wstring detailAside;
};

class RowPainter
{
public:
    static constexpr int kRowHeight = 48;

    RowPainter(HINSTANCE instance, HWND list);

    void Draw(const DRAWITEMSTRUCT& item, const RowLook& look) const;

private:
    void DrawIcons(HDC dc, const RECT& row, const RowLook& look) const;
    void DrawTexts(HDC dc, const RECT& row, const RowLook& look, bool selected) const;

    UniqueFont m_titleFont;
    UniqueIcon m_onIcon;
    UniqueIcon m_offIcon;
};

} // namespace ovra
