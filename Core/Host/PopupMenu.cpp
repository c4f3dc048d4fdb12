#include "Host/PopupMenu.h"

#include <iterator>

namespace ovra {
namespace {

// Items are walked by position, since not every call finds by its id an item that opens a submenu.
struct Item
{
    HMENU menu = nullptr; // null: there is no such item
    UINT position = 0;
    unsigned id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
};

Item ItemAt(HMENU menu, UINT position)
{
    wchar_t text[MAX_PATH + 1] = {};
    MENUITEMINFOW info{.cbSize = sizeof(info),
                       .fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING,
                       .dwTypeData = text,
                       .cch = static_cast<UINT>(std::size(text))};
    if (!GetMenuItemInfoW(menu, position, TRUE, &info))
        return {};
    return {menu, position, info.wID, info.hSubMenu, text};
}

// Depth first, from the top.
template <typename Predicate>
Item FindItem(HMENU menu, const Predicate& matches)
{
    for (Item item = ItemAt(menu, 0); item.menu; item = ItemAt(menu, item.position + 1))
    {
        if (matches(item))
            return item;
        if (Item inner = item.submenu ? FindItem(item.submenu, matches) : Item{}; inner.menu)
            return inner;
    }
    return {};
}

Item ItemWithId(HMENU menu, unsigned id)
{
    return FindItem(menu, [&](const Item& item) { return item.id == id; });
}

void SetSubmenu(const Item& item, HMENU submenu)
{
    const MENUITEMINFOW info{.cbSize = sizeof(info), .fMask = MIIM_SUBMENU, .hSubMenu = submenu};
    SetMenuItemInfoW(item.menu, item.position, TRUE, &info);
}

} // namespace

PopupMenu::PopupMenu(HINSTANCE instance, int resourceId)
    : m_owned(LoadMenuW(instance, MAKEINTRESOURCEW(resourceId))), m_menu(GetSubMenu(m_owned.get(), 0))
{}

unsigned PopupMenu::AddItem(std::wstring text, const MenuItemOptions& options)
{
    MENUITEMINFOW info{.cbSize = sizeof(info), .fMask = MIIM_ID | MIIM_FTYPE, .fType = MFT_SEPARATOR};
    info.wID = m_nextId++;
    if (text != L"-")
    {
        info.fMask |= MIIM_STRING | MIIM_STATE;
        info.fType = MFT_STRING;
        info.fState = options.isDefault ? MFS_DEFAULT : 0;
        info.dwTypeData = text.data();
    }

    const HMENU menu = options.parent != 0 ? SubmenuOf(options.parent) : m_menu;
    if (const Item next = ItemWithId(menu, options.insertBefore); next.menu)
        InsertMenuItemW(next.menu, next.position, TRUE, &info);
    else if (options.insertBefore == 0 || ItemWithId(m_menu, options.insertBefore).menu)
        InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
    return info.wID;
}

HMENU PopupMenu::SubmenuOf(unsigned parent)
{
    Item item = ItemWithId(m_menu, parent);
    if (item.menu && !item.submenu)
    {
        item.submenu = CreatePopupMenu();
        SetSubmenu(item, item.submenu);
    }
    return item.submenu;
}

void PopupMenu::CheckItem(unsigned id, bool checked)
{
    if (const Item item = ItemWithId(m_menu, id); item.menu)
        CheckMenuItem(item.menu, item.position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void PopupMenu::RemoveItem(unsigned id)
{
    const Item item = ItemWithId(m_menu, id);
    if (!item.menu)
        return;
    DeleteMenu(item.menu, item.position, MF_BYPOSITION);

    if (item.menu != m_menu && GetMenuItemCount(item.menu) == 0)
    {
        const UniqueMenu emptied{item.menu};
        SetSubmenu(FindItem(m_menu, [&](const Item& parent) { return parent.submenu == item.menu; }), nullptr);
    }
}

unsigned PopupMenu::FindItemId(std::wstring_view text, bool returnNext) const
{
    const Item item = FindItem(m_menu, [&](const Item& candidate) { return candidate.text == text; });
    return returnNext ? ItemAt(item.menu, item.position + 1).id : item.id;
}

unsigned PopupMenu::Track(HWND owner, POINT position) const
{
    // Without these two calls around it, the menu of a hidden window does not close on a click elsewhere.
    SetForegroundWindow(owner);
    const int choice = TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_NONOTIFY, position.x, position.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    return static_cast<unsigned>(choice);
}

} // namespace ovra
