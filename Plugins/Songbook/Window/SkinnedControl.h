// A child control of the playlist window. A layered window does not show its children, so the control lies over a
// canvas of the skin, which copies its picture and lends it a font and colours.
#pragma once

#include "Base/Handles.h"
#include "Skin/Objects/GUICanvas.h"

#include <span>
#include <vector>

namespace ovra {

class SkinnedControl
{
public:
    SkinnedControl(const SkinnedControl&) = delete;
    SkinnedControl& operator=(const SkinnedControl&) = delete;

    HWND GetHwnd() const { return m_hwnd; }

    // Takes the canvas's font and colours. Without a canvas the control is hidden.
    void ShowIn(GUICanvas* canvas);
    void ForgetCanvas() { m_canvas = nullptr; }

    // Moves the control to where its canvas now is.
    void FollowCanvas();

    HBRUSH OnCtlColor(HDC dc) const;

protected:
    // The COLOR_ indices of the colours to use where the skin gives none. The first two are background and text.
    explicit SkinnedControl(std::span<const int> defaultColours);
    virtual ~SkinnedControl() = default;

    // From here on the control's messages come to HandleMessage. The control must be destroyed before this object.
    void Subclass(HWND control);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam) const;

    // To be called after whatever may change the control's picture.
    void RepaintCanvas() const;

    COLORREF GetColour(int index) const { return m_colours[index]; }
    HFONT GetFont() const { return m_font.get(); }

    HWND m_hwnd = nullptr;

private:
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    void TakeColours();

    WNDPROC m_ownProc = nullptr;
    GUICanvas* m_canvas = nullptr;
    std::span<const int> m_defaultColours;
    std::vector<COLORREF> m_colours;
    UniqueBrush m_background;
    UniqueFont m_font;
};

} // namespace ovra
