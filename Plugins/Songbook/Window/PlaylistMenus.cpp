/*
 * Loads a menu resource anew for each showing, fits it to the given state and opens it at a screen
 * point. As no menu is reused, recent playlists and check marks do not pile up between showings.
 */
#include "Songbook/Window/PlaylistMenus.h"

#include "Base/Text.h"
#include "Songbook/Resource.h"

namespace ovra {
namespace {

// Positions count from zero, separators included, and must be kept in step with the menu resource.
constexpr int kFilePosition = 0;
constexpr int kRecentPosition = 6; // in the File menu

void UpdateRecentMenu(HMENU menu, const RecentPlaylists& recent)
{
    // The resource's own item under this number has to go first, or slot 0 would share its number.
    if (!recent[0].empty())
        DeleteMenu(menu, ID_FIRST_RECENT, MF_BYCOMMAND);
    for (int slot = 0; slot < RecentPlaylists::kCount && !recent[slot].empty(); ++slot)
    {
        std::wstring path = recent[slot];
        // A single & would vanish and underline the next letter; R&B is passed as R&&B and shows
        // as R&B.
        ReplaceAll(path, L"&", L"&&");
        AppendMenuW(menu, MF_STRING, ID_FIRST_RECENT + slot, FormatString(L"&%d %ls", slot + 1, path.c_str()).c_str());
    }
}

void GreyUnusableItems(HMENU menu, const MenuState& state)
{
    const std::pair<UINT, bool> items[] = {
        {ID_PASTE, state.hasCopies},     {ID_SCROLL_TO_CURRENT, state.hasCurrentEntry},
        {ID_CUT, state.hasSelection},    {ID_COPY, state.hasSelection},
        {ID_REMOVE, state.hasSelection}, {ID_SONG_INFO, state.hasSelection},
    };
    // Items are found by number, submenus included, so the bar itself can be passed.
    for (const auto& [id, usable] : items)
        EnableMenuItem(menu, id, usable ? MF_ENABLED : MF_GRAYED);
}

void Track(const OvraWindow& window, HMENU menu, POINT screen)
{
    SetForegroundWindow(window.GetHwnd()); // or a click elsewhere would not close the menu
    TrackPopupMenu(menu, TPM_LEFTBUTTON, screen.x, screen.y, 0, window.GetHwnd(), nullptr);
}

} // namespace

void ShowWindowMenu(const OvraWindow& window, POINT screen, std::optional<int> position, const MenuState& state)
{
    // The handle must live until Track returns, as the popup belongs to this menu.
    const UniqueMenu bar{LoadMenuW(window.GetInstance(), MAKEINTRESOURCEW(IDR_WINDOW_MENU))};
    const HMENU popup = GetSubMenu(bar.get(), 0);
    UpdateRecentMenu(GetSubMenu(GetSubMenu(popup, kFilePosition), kRecentPosition), state.recentPlaylists);
    CheckMenuItem(popup, ID_SHOW_ITEM_NUMBERS, state.showsItemNumbers ? MF_CHECKED : MF_UNCHECKED);
    Track(window, position ? GetSubMenu(popup, *position) : popup, screen);
}

void ShowContextMenu(const OvraWindow& window, POINT screen, const MenuState& state)
{
    const UniqueMenu bar{LoadMenuW(window.GetInstance(), MAKEINTRESOURCEW(IDR_CONTEXT_MENU))};
    GreyUnusableItems(bar.get(), state);
    Track(window, GetSubMenu(bar.get(), 0), screen);
}

} // namespace ovra
