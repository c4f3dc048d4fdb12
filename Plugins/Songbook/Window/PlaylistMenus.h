// The playlist's two popup menus. The chosen command goes to the window.
#pragma once

#include "Framework/Windows/OvraWindow.h"
#include "Songbook/List/RecentPlaylists.h"

#include <optional>

namespace ovra {

struct MenuState
{
    const RecentPlaylists& recentPlaylists;
    bool showsItemNumbers;
    bool hasSelection;
    bool hasCopies;
    bool hasCurrentEntry;
};

// The whole menu, or only the submenu at a position: File, Edit, View, Add, Remove or Control.
void ShowWindowMenu(const OvraWindow& window, POINT screen, std::optional<int> position, const MenuState& state);

void ShowContextMenu(const OvraWindow& window, POINT screen, const MenuState& state);

} // namespace ovra
