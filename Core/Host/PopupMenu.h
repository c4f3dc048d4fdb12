// A popup menu that numbers its own items from 1 upwards, so that plug-ins can add, find, check and remove items by
// message. An id is never used twice, and an unknown one does nothing.
#pragma once

#include "Base/Handles.h"

#include <string>

namespace ovra {

struct MenuItemOptions
{
    bool isDefault = false;
    unsigned insertBefore = 0; // 0, or an item that is not under the parent: at the end
    unsigned parent = 0;       // 0: at the top level
};

class PopupMenu
{
public:
    PopupMenu() : m_owned(CreatePopupMenu()), m_menu(m_owned.get()) {}

    // The first submenu of a menu resource.
    PopupMenu(HINSTANCE instance, int resourceId);

    HMENU GetHandle() const { return m_menu; }

    // Answers the item's id. The text "-" makes a separator.
    unsigned AddItem(std::wstring text, const MenuItemOptions& options = {});
    void CheckItem(unsigned id, bool checked);
    void RemoveItem(unsigned id);

    // The item with exactly this text, or the one after it; 0 when there is none.
    unsigned FindItemId(std::wstring_view text, bool returnNext) const;

    // Shows the menu at a point of the screen and answers the chosen id, or 0.
    unsigned Track(HWND owner, POINT position) const;

private:
    HMENU SubmenuOf(unsigned parent);

    UniqueMenu m_owned;
    HMENU m_menu;
    unsigned m_nextId = 1;
};

} // namespace ovra
