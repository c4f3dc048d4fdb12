/*
 * Keeps a vector of shared entries and the rows of a list box in step: a row's item data is a
 * plain pointer to an entry that the vector keeps alive. Attach supplies the window, so it comes
 * before the methods that use the box. Append and RemoveSelected change both sides, while
 * SortEntries touches the vector alone and Refill rebuilds the rows from it.
 */
#include "Shelf/LibraryList.h"

#include "Base/Text.h"
#include "Framework/Windows/Geometry.h"

#include <windowsx.h>

#include <algorithm>
#include <ranges>
#include <unordered_set>

namespace ovra {
namespace {

constexpr int kIconSize = 16;
constexpr int kMargin = 2;

// Keeps a list box from repainting for every row that comes or goes.
class ScopedRedrawPause
{
public:
    explicit ScopedRedrawPause(HWND window) : m_window(window) { SetWindowRedraw(window, FALSE); }
    ScopedRedrawPause(const ScopedRedrawPause&) = delete;
    ScopedRedrawPause& operator=(const ScopedRedrawPause&) = delete;
    ~ScopedRedrawPause()
    {
        SetWindowRedraw(m_window, TRUE);
        // Switching redraw on again paints nothing by itself, so the whole box is marked for
        // painting.
        InvalidateRect(m_window, nullptr, TRUE);
    }

private:
    HWND m_window;
};

struct RowColours
{
    int text;
    int background;
};

RowColours ColoursOf(bool hot, bool selected)
{
    if (selected)
        return {hot ? COLOR_3DLIGHT : COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT};
    return hot ? RowColours{COLOR_3DDKSHADOW, COLOR_3DLIGHT} : RowColours{COLOR_WINDOWTEXT, COLOR_WINDOW};
}

} // namespace

void LibraryList::Attach(HWND listBox)
{
    m_listBox = listBox;
    // A row must hold the icon: a height of 13 becomes 16, one of 20 stays.
    ListBox_SetItemHeight(listBox, 0, std::max(ListBox_GetItemHeight(listBox, 0), kIconSize));
}

void LibraryList::Append(const std::vector<SharedEntry>& entries)
{
    if (entries.empty())
        return;
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    const ScopedRedrawPause pause{m_listBox};
    for (const SharedEntry& entry : entries)
        AddRow(*entry);
}

std::vector<SharedEntry> LibraryList::RemoveSelected()
{
    std::vector<int> rows(std::max(ListBox_GetSelCount(m_listBox), 0));
    ListBox_GetSelItems(m_listBox, rows.size(), rows.data());

    std::unordered_set<const LibraryEntry*> doomed;
    const ScopedRedrawPause pause{m_listBox};
    // From the last row up, since a deletion moves the later rows: with 2 and 5 selected, deleting
    // 2 first would turn 5 into 4.
    for (const int row : rows | std::views::reverse)
    {
        doomed.insert(EntryAt(row));
        ListBox_DeleteString(m_listBox, row);
    }

    // The doomed entries gather at the tail, both groups in their old order; the copies in the
    // result keep them alive after the erase.
    const auto tail = std::ranges::stable_partition(
        m_entries, [&](const SharedEntry& entry) { return !doomed.contains(entry.get()); });
    std::vector<SharedEntry> removed{tail.begin(), tail.end()};
    m_entries.erase(tail.begin(), tail.end());
    return removed;
}

void LibraryList::Clear()
{
    ListBox_ResetContent(m_listBox);
    m_entries.clear();
}

void LibraryList::SortEntries()
{
    // Only the pointers to the entries move, so the rows' item data stays valid; equal names keep
    // their order.
    std::ranges::stable_sort(m_entries, [](const SharedEntry& a, const SharedEntry& b) {
        return NaturalCompare(a->displayName, b->displayName) < 0;
    });
}

void LibraryList::Refill(std::wstring_view filter)
{
    const ScopedRedrawPause pause{m_listBox};
    ListBox_ResetContent(m_listBox);
    // An estimate of 260 bytes a row, reserved at once: 1,000 entries ask for 260,000.
    SendMessageW(m_listBox, LB_INITSTORAGE, m_entries.size(), static_cast<LPARAM>(m_entries.size() * MAX_PATH));
    for (const SharedEntry& entry : m_entries)
    {
        if (ContainsNoCase(entry->displayName, filter) || ContainsNoCase(entry->path, filter))
            AddRow(*entry);
    }
    if (m_hotRow != kNoRow)
        SetHotRow(m_hotRow);
}

const LibraryEntry* LibraryList::OpenSelected()
{
    // With several rows selectable this names the caret's row, selected or not.
    const int row = ListBox_GetCurSel(m_listBox);
    // Zero is an unselected row and -1 an error, so EntryAt is reached only with a row that
    // exists.
    if (row < 0 || ListBox_GetSel(m_listBox, row) <= 0)
        return nullptr;
    SetHotRow(row);
    return EntryAt(row);
}

void LibraryList::AddRow(LibraryEntry& entry) const
{
    // To the list box a row of -1 means every row.
    if (const int row = ListBox_AddString(m_listBox, entry.displayName.c_str()); row >= 0)
        ListBox_SetItemData(m_listBox, row, &entry);
}

LibraryEntry* LibraryList::EntryAt(int row) const
{
    return reinterpret_cast<LibraryEntry*>(ListBox_GetItemData(m_listBox, row));
}

void LibraryList::SetHotRow(int row)
{
    m_hotRow = row;
    const int topRow = ListBox_GetTopIndex(m_listBox);
    // Whole rows only: 100 pixels at 16 a row give 6, so with top row 10 the rows 10 to 15 are in
    // view and 16 scrolls. The floor of 1 prevents a division by zero.
    const int rowsInView = HeightOf(ClientRectOf(m_listBox)) / std::max(ListBox_GetItemHeight(m_listBox, 0), 1);
    if (row < topRow || row >= topRow + rowsInView)
        ListBox_SetTopIndex(m_listBox, row);
    Repaint();
    UpdateWindow(m_listBox);
}

LibraryEntry* LibraryList::DrawRow(const DRAWITEMSTRUCT& item)
{
    auto* entry = reinterpret_cast<LibraryEntry*>(item.itemData);
    const auto row = static_cast<int>(item.itemID);
    // An empty box asks with item -1, and a row has no entry until AddRow has set its data. A
    // change of focus alone draws nothing.
    if (row < 0 || !entry || !(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return nullptr;

    const RowColours colours = ColoursOf(row == m_hotRow, item.itemState & ODS_SELECTED);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(colours.background));

    RECT textArea = item.rcItem;
    textArea.left += kMargin;
    if (const HICON icon = m_icons.Find(*entry))
        DrawIconEx(item.hDC, textArea.left, textArea.top, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    // Indented even without an icon, so that the names line up.
    textArea.left += kIconSize + kMargin;

    // An entry marked as missing is grey even in a selected or hot row.
    SetTextColor(item.hDC, GetSysColor(entry->exists ? colours.text : COLOR_GRAYTEXT));
    SetBkMode(item.hDC, TRANSPARENT);
    DrawTextW(item.hDC, entry->displayName.c_str(), -1, &textArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return entry;
}

} // namespace ovra
