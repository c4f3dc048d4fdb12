/*
 * Fills, paints and reads back a list for derived pages, which supply each row's look through
 * DescribeRow and must have their records ready before they call ShowRows.
 */
#include "Config/Pages/ListPage.h"

#include <windowsx.h>

namespace ovra {

bool ListPage::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    m_painter.emplace(m_instance, GetList());
    ListBox_SetItemHeight(GetList(), 0, RowPainter::kRowHeight);
    return OvraConfigBaseDlg::OnInitDialog(window, wParam, lParam);
}

bool ListPage::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    // Windows asks for drawing with item -1 when an empty list has the focus, and then there is no
    // record to describe.
    constexpr auto kNoRow = static_cast<UINT>(-1);
    if (id != m_listId || item.itemID == kNoRow)
        return false;
    m_painter->Draw(item, DescribeRow(item.itemData));
    return true;
}

void ListPage::ShowRows(std::size_t count)
{
    const HWND list = GetList();
    ListBox_ResetContent(list);
    // AddString answers where sorting has put the row. The record number is attached there and
    // moves along when later rows push this one down.
    for (std::size_t record = 0; record < count; ++record)
        ListBox_SetItemData(list, ListBox_AddString(list, DescribeRow(record).title.c_str()), record);
    ListBox_SetCurSel(list, 0);
    UpdateButtons();
}

void ListPage::ShowChanges()
{
    if (!IsWindow())
        return;
    InvalidateRect(GetList(), nullptr, FALSE);
    UpdateButtons();
}

std::optional<std::size_t> ListPage::GetSelectedRecord() const
{
    const int row = IsWindow() ? ListBox_GetCurSel(GetList()) : LB_ERR;
    if (row == LB_ERR)
        return std::nullopt;
    return static_cast<std::size_t>(ListBox_GetItemData(GetList(), row));
}

} // namespace ovra
