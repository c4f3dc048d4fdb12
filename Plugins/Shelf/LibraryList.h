// The library's entries and the owner-drawn list box that shows them. The box sorts its rows itself; the entries stay
// in the order of their arrival. A row points at its entry, so it always goes first.
#pragma once

#include "Shelf/LibraryEntry.h"
#include "Shelf/TypeIcons.h"

#include <vector>

namespace ovra {

class LibraryList
{
public:
    void Attach(HWND listBox);

    const std::vector<SharedEntry>& GetEntries() const { return m_entries; }
    void Append(const std::vector<SharedEntry>& entries);
    std::vector<SharedEntry> RemoveSelected();
    void Clear();
    void SortEntries();

    // Shows the entries whose name or path contains the filter, in any case.
    void Refill(std::wstring_view filter);

    // Marks the selected row under the caret as the one last opened; null when there is none.
    const LibraryEntry* OpenSelected();

    // The row's entry, or null when nothing was drawn.
    LibraryEntry* DrawRow(const DRAWITEMSTRUCT& item);
    void Repaint() const { InvalidateRect(m_listBox, nullptr, FALSE); }
    bool TakeIconsArrived() { return m_icons.TakeArrived(); }
    TypeIcons& Icons() { return m_icons; }

private:
    static constexpr int kNoRow = -1;

    void AddRow(LibraryEntry& entry) const;
    LibraryEntry* EntryAt(int row) const;
    void SetHotRow(int row);

    HWND m_listBox = nullptr;
    std::vector<SharedEntry> m_entries;
    int m_hotRow = kNoRow; // a place in the list, whichever entry moves into it
    TypeIcons m_icons;
};

} // namespace ovra
