#include "Config/Pages/RowPainter.h"

#include "Config/DialogFont.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Resources/ResourceIds.h"

#include <algorithm>
#include <cstdlib>

namespace ovra {
namespace {

constexpr int kIconSize = 32;
constexpr int kSwitchSize = 16;
constexpr int kIconMargin = 13;
constexpr RECT kTextMargins{62, 8, 16, 8};
constexpr int kAsideGap = 8;

constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The colour with this much red; green and blue lose what red gains.
COLORREF Redden(int systemColour, BYTE red)
{
    const COLORREF colour = GetSysColor(systemColour);
    const int gain = static_cast<BYTE>(red - GetRValue(colour));
    return RGB(red, std::max(GetGValue(colour) - gain, 0), std::max(GetBValue(colour) - gain, 0));
}

// The hot-track colour, unless the colour scheme makes that too like the text on it to be read.
COLORREF SelectionEndColour()
{
    constexpr int kReadableContrast = 80;
    const COLORREF hot = GetSysColor(COLOR_HOTLIGHT);
    const int contrast = std::abs(GetGValue(hot) - GetGValue(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    return contrast >= kReadableContrast ? hot : GetSysColor(COLOR_HIGHLIGHT);
}

COLORREF BackgroundColourOf(RowLook::State state)
{
    if (state == RowLook::State::Broken)
        return Redden(COLOR_3DLIGHT, 255);
    return GetSysColor(state == RowLook::State::Active ? COLOR_WINDOW : COLOR_3DLIGHT);
}

COLORREF TextColourOf(const RowLook& look, bool selected)
{
    if (look.redText)
        return RGB(255, 0, 0);
    if (look.state == RowLook::State::Active)
        return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (selected)
        return GetSysColor(COLOR_3DLIGHT);
    return look.state == RowLook::State::Broken ? Redden(COLOR_WINDOWTEXT, 128) : GetSysColor(COLOR_GRAYTEXT);
}

// Answers the width of the text.
int DrawLine(HDC dc, const std::wstring& text, RECT area, UINT alignment)
{
    DrawTextW(dc, text.c_str(), -1, &area, kOneLine | alignment);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

RECT RightOf(RECT area, int usedWidth)
{
    area.left = std::min(area.left + usedWidth + kAsideGap, area.right);
    return area;
}

void DrawDivider(HDC dc, const RECT& row)
{
    const UniquePen pen{CreatePen(PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW))};
    const ScopedSelect selected{dc, pen.get()};
    MoveToEx(dc, row.left, row.bottom - 1, nullptr);
    LineTo(dc, row.right, row.bottom - 1);
}

} // namespace

RowPainter::RowPainter(HINSTANCE instance, HWND list)
    : m_titleFont(CreateBoldFont(list)), m_onIcon(LoadSmallIcon(instance, IDI_ENABLED)),
      m_offIcon(LoadSmallIcon(instance, IDI_DISABLED))
{}

void RowPainter::Draw(const DRAWITEMSTRUCT& item, const RowLook& look) const
{
    const HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const int saved = SaveDC(dc);
    if (selected)
        DrawGradient(dc, true, row, GetSysColor(COLOR_HIGHLIGHT), SelectionEndColour());
    else
        FillRect(dc, &row, UniqueBrush{CreateSolidBrush(BackgroundColourOf(look.state))}.get());

    SetBkMode(dc, TRANSPARENT);
    DrawIcons(dc, row, look);
    DrawTexts(dc, row, look, selected);
    DrawDivider(dc, row);
    RestoreDC(dc, saved);
}

void RowPainter::DrawIcons(HDC dc, const RECT& row, const RowLook& look) const
{
    const int middle = row.top + HeightOf(row) / 2;
    const POINT corner{row.left + kIconMargin, middle - kIconSize / 2};
    if (look.icon && look.greyIcon)
    {
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(look.icon), 0, corner.x, corner.y, kIconSize,
                   kIconSize, DST_ICON | DSS_DISABLED);
    }
    else if (look.icon)
    {
        DrawIconEx(dc, corner.x, corner.y, look.icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    }

    if (look.showSwitch)
    {
        const UniqueIcon& icon = look.state == RowLook::State::Active ? m_onIcon : m_offIcon;
        DrawIconEx(dc, row.right - kIconMargin - kSwitchSize, middle - kSwitchSize / 2, icon.get(), kSwitchSize,
                   kSwitchSize, 0, nullptr, DI_NORMAL);
    }
}

void RowPainter::DrawTexts(HDC dc, const RECT& row, const RowLook& look, bool selected) const
{
    RECT area{row.left + kTextMargins.left, row.top + kTextMargins.top, row.right - kTextMargins.right,
              row.bottom - kTextMargins.bottom};
    if (look.showSwitch)
        area.right -= GetSystemMetrics(SM_CXICON);

    SetTextColor(dc, TextColourOf(look, selected));
    int titleWidth = 0;
    {
        const ScopedSelect bold{dc, m_titleFont.get()};
        titleWidth = DrawLine(dc, look.title, area, DT_TOP);
    }
    DrawLine(dc, look.titleAside, RightOf(area, titleWidth), DT_TOP | DT_RIGHT);
    const int detailWidth = DrawLine(dc, look.detail, area, DT_BOTTOM);

    // Grey would be lost on the highlight.
    SetTextColor(dc, GetSysColor(selected ? COLOR_3DLIGHT : COLOR_GRAYTEXT));
    DrawLine(dc, look.detailAside, RightOf(area, detailWidth), DT_BOTTOM | DT_RIGHT);
}

} // namespace ovra
