// The list box as a view of the playlist's rows: it draws them, keeps the selection with its entries through every
// change, scrolls together with the skin's slider, and lets rows be dragged and found by typing.
#pragma once

#include "Skin/Objects/GUISlider.h"
#include "Songbook/Session/PlaylistSession.h"
#include "Songbook/Window/SkinnedControl.h"

namespace ovra {

class ListView final : public SkinnedControl, private PlaylistObserver
{
public:
    explicit ListView(PlaylistSession& session);
    ~ListView() override;

    void Attach(HWND control, HINSTANCE module);

    // Null when the skin has none, or is about to go.
    void SetScrollSlider(GUISlider* slider);
    void OnSkinSlider(const GUISlider& slider);

    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    bool ShowsItemNumbers() const { return m_showItemNumbers; }
    void ShowItemNumbers(bool show);

    // In row order.
    const Entries& GetSelection() const { return m_selection; }
    std::int64_t GetSelectedSeconds();
    EntryPtr GetCaretEntry() const;
    void SelectAll();
    void SelectOnly(int row); // nothing for kNowhere

    // Makes the row under a screen point the selection, unless it is part of it.
    void SelectAt(POINT screen);

    // The entry of the row nearest to a screen point; null when the point is outside the list.
    EntryPtr GetEntryNear(POINT screen) const;

    EntryPtr GetTopEntry() const { return m_list.AtRow(GetTopRow()); }
    void SetTopRow(int row);
    void ScrollToCurrent();

private:
    struct Drag
    {
        int anchor = kNowhere; // the row that is held
        int scrolling = 0;     // -1 while the mouse is above the list, 1 while below
        bool moved = false;
    };

    void OnRowsChanged(RowChange change) override;
    void OnEntryChanged(const PlaylistEntry& entry) override;
    void OnCurrentChanged() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam);
    void TypeAhead(wchar_t character);
    void TurnWheel(int delta);

    bool OnLButtonDown(POINT point);
    void ContinueDrag(POINT point);
    void DragTo(int row);
    void SetDragScrolling(int direction);
    void EndDrag(POINT point);

    void AppendRows(int count);
    void RestoreSelection();
    void NoteSelection();
    void NoteScrollPosition();

    int GetTopRow() const { return Ask(LB_GETTOPINDEX); }
    int GetLastTopRow() const;
    int VisibleRows() const;
    int RowAt(POINT point) const;
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    PlaylistSession& m_session;
    Playlist& m_list;
    GUISlider* m_slider = nullptr;
    UniqueIcon m_currentIcon;
    bool m_showItemNumbers = true;

    // The list box's state as entries, noted whenever it changes, since its row numbers do not survive an edit.
    Entries m_selection;
    EntryPtr m_caretEntry;
    EntryPtr m_topEntry;
    std::optional<std::int64_t> m_selectedSeconds;

    std::optional<Drag> m_drag;
    std::wstring m_typeAhead;
    DWORD m_typeAheadTime = 0;
    float m_wheelRemainder = 0; // rows
};

} // namespace ovra
