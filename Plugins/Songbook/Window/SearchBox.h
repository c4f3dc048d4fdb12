// The quick-search box: it filters the list as the user types, and shows a cue while it is empty and out of focus.
#pragma once

#include "Songbook/List/Playlist.h"
#include "Songbook/Window/SkinnedControl.h"

namespace ovra {

class SearchBox : public SkinnedControl
{
public:
    explicit SearchBox(Playlist& list);

    // The up and down keys are handed to the list box.
    void Attach(HWND control, HWND listBox);

    void Clear();
    void OnTextChanged();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HasFocus() const { return GetFocus() == m_hwnd; }
    void SetSearchFocus(bool focused);
    void DrawCaret(HDC dc) const;

    Playlist& m_list;
    HWND m_listBox = nullptr;
    bool m_caretOn = false; // the system's caret is no part of the picture that the canvas copies
    UniqueBrush m_caretBrush;
};

} // namespace ovra
