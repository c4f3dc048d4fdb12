// ListView's rows, selection and scrolling. What the user does to it is in ListViewInput.cpp.
#include "Songbook/Window/ListView.h"

#include "Framework/Windows/Geometry.h"
#include "SkinVocabulary/ControlId.h"
#include "Songbook/List/EntryPrefetch.h"
#include "Songbook/Resource.h"
#include "Songbook/Window/RowPainter.h"

#include <algorithm>

namespace ovra {
namespace {

// Given to the list box at attachment and used in all the row arithmetic below; the two must
// agree, or clicks and scrolling would miss their rows.
constexpr int kRowHeight = 14;
constexpr int kMostRowsAddedSingly = 2000; // beyond that, starting afresh is quicker

// Each kind of row has a background and, next to it, a text colour.
enum RowColours
{
    kPlainRow = 0,
    kSelectedRow = 2,
    kCurrentRow = 4,
    kFailedRow = 6
};

// Pairs in the order of RowColours: kSelectedRow is 2, so entry 2 is its background and entry 3
// its text.
constexpr int kDefaultColours[] = {COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                                   COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT,   COLOR_3DDKSHADOW};

// A filtered-out entry has no usable row, so the caller says which row stands in for it, as it
// does for a null entry.
int RowOf(const EntryPtr& entry, int whenHidden)
{
    return entry && entry->IsShown() ? entry->m_row : whenHidden;
}

} // namespace

ListView::ListView(PlaylistSession& session)
    : SkinnedControl(kDefaultColours), m_session(session), m_list(session.GetList())
{}

ListView::~ListView()
{
    m_list.SetObserver(nullptr);
}

void ListView::Attach(HWND control, HINSTANCE module)
{
    Subclass(control);
    Ask(LB_SETITEMHEIGHT, 0, kRowHeight);
    m_currentIcon.reset(
        static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDI_CURRENT_ENTRY), IMAGE_ICON, 0, 0, 0)));
    // Comes last, so that no change in the list is reported before the control is subclassed.
    m_list.SetObserver(this);
}

void ListView::SetScrollSlider(GUISlider* slider)
{
    m_slider = slider;
    NoteScrollPosition();
}

void ListView::OnSkinSlider(const GUISlider& slider)
{
    // The extra one gives the last position a stretch of the slider too: with 90 as the last top
    // row, 0.5 gives 45 and 0.995 gives 90. A full 1.0 gives 91, which SetTopRow clamps.
    if (slider.GetControlId() == ControlId::PlaylistScroll)
        SetTopRow(static_cast<int>((GetLastTopRow() + 1) * static_cast<double>(slider.GetValue())));
}

void ListView::OnDrawItem(const DRAWITEMSTRUCT& item) const
{
    const EntryPtr entry = m_list.AtRow(static_cast<int>(item.itemID));
    if (!entry || !(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;

    const bool current = entry == m_list.GetCurrentEntry();
    // Selection hides failure, and failure hides the current colour; the current entry still shows
    // its icon in all three cases.
    const RowColours colours = item.itemState & ODS_SELECTED ? kSelectedRow
                               : entry->m_failed             ? kFailedRow
                               : current                     ? kCurrentRow
                                                             : kPlainRow;
    const ScopedSelect font{item.hDC, GetFont()};
    DrawRow(item.hDC, item.rcItem, *entry,
            {GetColour(colours), GetColour(colours + 1), current ? m_currentIcon.get() : nullptr, m_showItemNumbers});
}

void ListView::ShowItemNumbers(bool show)
{
    m_showItemNumbers = show;
    RepaintCanvas();
}

// Summed on first request and kept until the selection changes or a selected entry does.
std::int64_t ListView::GetSelectedSeconds()
{
    if (!m_selectedSeconds)
        m_selectedSeconds = TotalSecondsOf(m_selection);
    return *m_selectedSeconds;
}

EntryPtr ListView::GetCaretEntry() const
{
    return m_list.AtRow(Ask(LB_GETCARETINDEX));
}

void ListView::SelectAll()
{
    Ask(LB_SETSEL, TRUE, -1);
    NoteSelection();
}

void ListView::SelectAt(POINT screen)
{
    ScreenToClient(m_hwnd, &screen);
    // A row that is already selected is left alone, so a selection of several rows survives.
    if (const int row = RowAt(screen); row != kNowhere && Ask(LB_GETSEL, row) == 0)
        SelectOnly(row);
}

EntryPtr ListView::GetEntryNear(POINT screen) const
{
    const RECT frame = WindowRectOf(m_hwnd);
    if (!PtInRect(&frame, screen))
        return nullptr;
    // Below the last row the last entry counts as near: with top row 10, a point 45 pixels down
    // gives row 13, or row 11 if there are only 12 rows.
    return m_list.AtRow(std::min<int>(GetTopRow() + (screen.y - frame.top) / kRowHeight, m_list.GetRowCount() - 1));
}

void ListView::SetTopRow(int row)
{
    Ask(LB_SETTOPINDEX, std::clamp(row, 0, GetLastTopRow()));
    NoteScrollPosition();
}

void ListView::ScrollToCurrent()
{
    SetTopRow(RowOf(m_list.GetCurrentEntry(), GetTopRow()));
}

void ListView::OnRowsChanged(RowChange change)
{
    // The list has already changed while the control still has its old count, so the difference is
    // what was added.
    const int added = m_list.GetRowCount() - Ask(LB_GETCOUNT);
    if (change == RowChange::Appended && added <= kMostRowsAddedSingly)
    {
        AppendRows(added);
        return;
    }

    // A new search starts at its first match, which Enter then plays.
    const bool filtered = change == RowChange::Filtered;
    // Both positions are read before the count is set, since that resets the control. A filter
    // follows the remembered entries to their new rows; other changes keep the top row's number.
    const int top = filtered ? RowOf(m_topEntry, 0) : GetTopRow();
    const int caret = RowOf(m_caretEntry, filtered ? 0 : Ask(LB_GETCARETINDEX));

    Ask(LB_SETCOUNT, m_list.GetRowCount());
    // Entries that are now hidden drop out here, and NoteSelection below then forgets them, so
    // widening the search does not select them again.
    RestoreSelection();
    if (m_list.GetRowCount() > 0)
    {
        Ask(LB_SETCARETINDEX, std::clamp(caret, 0, m_list.GetRowCount() - 1));
        Ask(LB_SETANCHORINDEX, Ask(LB_GETCARETINDEX));
    }
    NoteSelection();
    // Last, because setting the caret may scroll the list to bring it into view.
    SetTopRow(top);
}

// Unlike a new count, this leaves alone what the user has selected or is just selecting while files keep arriving.
void ListView::AppendRows(int count)
{
    for (int i = 0; i < count; ++i)
        Ask(LB_ADDSTRING);
    NoteScrollPosition();
}

void ListView::OnEntryChanged(const PlaylistEntry& entry)
{
    if (!entry.IsShown())
        return;
    // The cached total may include this entry's old length.
    if (Ask(LB_GETSEL, entry.m_row) > 0)
        m_selectedSeconds.reset();
    // Up to and including VisibleRows, which counts whole rows only, so that a row cut off at the
    // bottom is repainted too.
    if (const int line = entry.m_row - GetTopRow(); line >= 0 && line <= VisibleRows())
        RepaintCanvas();
}

void ListView::OnCurrentChanged()
{
    const int line = RowOf(m_list.GetCurrentEntry(), GetTopRow()) - GetTopRow();
    if (line < 0 || line >= VisibleRows())
        ScrollToCurrent();
    RepaintCanvas();
}

void ListView::SelectOnly(int row)
{
    Ask(LB_SETSEL, FALSE, -1);
    if (row != kNowhere)
    {
        Ask(LB_SETSEL, TRUE, row);
        Ask(LB_SETCARETINDEX, row);
    }
    NoteSelection();
    NoteScrollPosition();
}

void ListView::RestoreSelection()
{
    // Marks rather than a sorted list of rows: a long selection is then found in one pass, whatever its order.
    std::vector<unsigned char> selected(m_list.GetRowCount());
    for (std::size_t i = 0; i < m_selection.size(); ++i)
    {
        if (i + kLookAhead < m_selection.size())
            __builtin_prefetch(&m_selection[i + kLookAhead]->m_row);
        if (m_selection[i]->IsShown())
            selected[m_selection[i]->m_row] = 1;
    }

    Ask(LB_SETSEL, FALSE, -1);
    // Each pass selects one unbroken run: marks 0 1 1 0 1 give the range 1 to 2, then row 4 alone.
    for (auto first = std::ranges::find(selected, 1); first != selected.end();)
    {
        const auto end = std::find(first, selected.end(), 0);
        const int firstRow = static_cast<int>(first - selected.begin());
        const int lastRow = static_cast<int>(end - selected.begin()) - 1;
        if (firstRow == lastRow)
            Ask(LB_SETSEL, TRUE, firstRow); // Windows may take a range of one row for a deselection
        else
            Ask(LB_SELITEMRANGEEX, firstRow, lastRow);
        first = std::find(end, selected.end(), 1);
    }
}

void ListView::NoteSelection()
{
    // The control reports an error as a negative count, which is taken as no selection.
    std::vector<int> rows(std::max(Ask(LB_GETSELCOUNT), 0));
    if (!rows.empty())
        Ask(LB_GETSELITEMS, rows.size(), reinterpret_cast<LPARAM>(rows.data()));
    m_selection.clear();
    for (const int row : rows)
        m_selection.push_back(m_list.AtRow(row));

    // Without a selection no caret entry is remembered, and OnRowsChanged uses its fallback row.
    m_caretEntry = rows.empty() ? nullptr : GetCaretEntry();
    m_selectedSeconds.reset();
    RepaintCanvas();
}

void ListView::NoteScrollPosition()
{
    m_topEntry = GetTopEntry();
    if (m_slider)
    {
        const int last = GetLastTopRow();
        // Top row 10 of a last top row of 40 gives 0.25. When everything fits, there is no
        // position to show, which also avoids dividing by zero.
        m_slider->SetValue(last > 0 ? static_cast<float>(std::min(GetTopRow(), last)) / static_cast<float>(last)
                                    : GUISlider::kNoValue);
    }
    RepaintCanvas();
}

int ListView::GetLastTopRow() const
{
    return std::max(m_list.GetRowCount() - VisibleRows(), 0);
}

int ListView::VisibleRows() const
{
    // A height of 100 pixels holds 7 whole rows. At least one is reported, even for a window with
    // no height.
    return std::max(HeightOf(ClientRectOf(m_hwnd)) / kRowHeight, 1);
}

// Worked out here, since the list box's own answer has only sixteen bits.
int ListView::RowAt(POINT point) const
{
    const RECT client = ClientRectOf(m_hwnd);
    const int row = GetTopRow() + point.y / kRowHeight;
    return PtInRect(&client, point) && row < m_list.GetRowCount() ? row : kNowhere;
}

// Goes straight to the list box's own procedure, so nothing is noted on the way.
int ListView::Ask(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Callers that change the selection or the scroll position must therefore call NoteSelection
    // or NoteScrollPosition themselves.
    return static_cast<int>(PassOn(message, wParam, lParam));
}

} // namespace ovra
