#include "Framework/Windows/DialogParts.h"

#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"

#include <uxtheme.h>

namespace ovra {

void WindowIcons::Set(HWND window, HINSTANCE module, int resourceId)
{
    UniqueIcon bigIcon = LoadLargeIcon(module, resourceId);
    UniqueIcon smallIcon = LoadSmallIcon(module, resourceId);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
    m_bigIcon = std::move(bigIcon);
    m_smallIcon = std::move(smallIcon);
}

void SizeLimits::Apply(MINMAXINFO& info) const
{
    if (initial.cx == 0)
        return;
    info.ptMinTrackSize = {initial.cx, initial.cy};
    if (!resizableX)
        info.ptMaxSize.x = info.ptMaxTrackSize.x = initial.cx;
    if (!resizableY)
        info.ptMaxSize.y = info.ptMaxTrackSize.y = initial.cy;
}

bool CheckInstance(HINSTANCE instance)
{
    if (!instance)
        MessageBoxW(nullptr, L"Instance wasn't specified", L"", MB_OK);
    return instance != nullptr;
}

void CenterWindow(HWND window, HWND parent)
{
    const RECT own = WindowRectOf(window);
    if (parent)
    {
        const RECT over = WindowRectOf(parent);
        MoveWindowTo(window, over.left + WidthOf(over) / 2 - WidthOf(own) / 2,
                     over.top + HeightOf(over) / 2 - HeightOf(own) / 2);
    }
    else
    {
        const RECT area = PrimaryWorkArea();
        MoveWindowTo(window, (area.right - WidthOf(own)) / 2, (area.bottom - HeightOf(own)) / 2);
    }
}

bool SetRectangularRegion(HWND window, const RECT& rect, bool redraw)
{
    UniqueRegion region{CreateRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1)};
    if (!region || !SetWindowRgn(window, region.get(), redraw))
        return false;
    static_cast<void>(region.release()); // the system owns it now
    return true;
}

bool EnableTabTexture(HWND dialog)
{
    const UniqueModule themes{LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)};
    const auto enable = FindExport<decltype(EnableThemeDialogTexture)>(themes.get(), "EnableThemeDialogTexture");
    if (enable)
        enable(dialog, ETDT_ENABLETAB);
    return enable != nullptr;
}

bool PostDialogKey(HWND window, WPARAM character)
{
    if (character != VK_RETURN && character != VK_ESCAPE)
        return false;
    PostMessageW(window, WM_COMMAND, character == VK_RETURN ? IDOK : IDCANCEL, 0);
    return true;
}

} // namespace ovra
