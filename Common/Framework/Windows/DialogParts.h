// The parts of a window base class that need no host, and so serve both versions of the plug-in interface.
#pragma once

#include "Base/Handles.h"

namespace ovra {

// The icon that every module holds, and that its windows get.
inline constexpr int kModuleIcon = 101;

// Owns the icons in a window's caption and in the task switcher.
class WindowIcons
{
public:
    void Set(HWND window, HINSTANCE module, int resourceId);

private:
    UniqueIcon m_smallIcon;
    UniqueIcon m_bigIcon;
};

// A dialog never gets smaller than it opened, nor larger along an axis that is not resizable.
struct SizeLimits
{
    SIZE initial{}; // 0 until the dialog has opened
    bool resizableX = true;
    bool resizableY = true;

    void Apply(MINMAXINFO& info) const;
};

// False, after telling the user, when there is no module to take a template from.
bool CheckInstance(HINSTANCE instance);

// Over the parent, or on the work area when that is null.
void CenterWindow(HWND window, HWND parent);

// The rectangle's right and bottom edges are included.
bool SetRectangularRegion(HWND window, const RECT& rect, bool redraw);

// Gives a dialog the background of a tab page; false on a system without themes.
bool EnableTabTexture(HWND dialog);

// Posts OK for Enter and Cancel for Esc; false for any other character.
bool PostDialogKey(HWND window, WPARAM character);

} // namespace ovra
