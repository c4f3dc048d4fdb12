#include "Songbook/Window/RowPainter.h"

#include "Base/Text.h"

namespace ovra {
namespace {

// In pixels.
constexpr POINT kIconOffset{1, 2};
constexpr int kIconSize = 16;
constexpr int kTextIndent = 7;
constexpr int kTimeMargin = 4;
constexpr int kTimeWidth = 48;

constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

} // namespace

void DrawRow(HDC dc, const RECT& row, const PlaylistEntry& entry, const RowLook& look)
{
    SetDCBrushColor(dc, look.background);
    FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.text);
    if (look.icon)
    {
        DrawIconEx(dc, row.left + kIconOffset.x, row.top + kIconOffset.y, look.icon, kIconSize, kIconSize, 0, nullptr,
                   DI_NORMAL);
    }

    RECT titleBox{row.left + kTextIndent, row.top, row.right, row.bottom};
    if (entry.m_length > 0)
    {
        // Hours may be wider than the column, and then take their room from the title.
        const std::wstring time = FormatDuration(entry.m_length);
        SIZE size{};
        GetTextExtentPoint32W(dc, time.c_str(), static_cast<int>(time.size()), &size);
        titleBox.right -= std::max<int>(kTimeWidth, size.cx + 2 * kTimeMargin);
        RECT timeBox{titleBox.right, row.top, row.right - kTimeMargin, row.bottom};
        DrawTextW(dc, time.c_str(), -1, &timeBox, kOneLine | DT_RIGHT);
    }
    const std::wstring title = (look.numbered ? FormatString(L"% 4d. ", entry.m_row + 1) : L"") + entry.m_displayText;
    DrawTextW(dc, title.c_str(), -1, &titleBox, kOneLine | DT_WORD_ELLIPSIS);
}

} // namespace ovra
