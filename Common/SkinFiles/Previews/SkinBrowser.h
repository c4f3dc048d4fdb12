// The inside of a skin chooser: tabs over a grid that shows all skins or the documents of one pack, the way back from
// a pack, and the grid's context menu. What choosing a skin means is left to the dialog.
#pragma once

#include "SkinFiles/Previews/SkinListBox.h"

namespace ovra {

class SkinBrowser
{
public:
    // The dialog's controls, its menu, and two of that menu's commands.
    struct Ids
    {
        int list;
        int tabs;
        int viewAll;
        int menu;
        int load;
        int remove;
    };

    struct Hooks
    {
        std::function<std::vector<SkinListEntry>(const std::wstring& skinFolder)> listSkins;
        std::function<std::wstring()> getCurrentSkin;
        std::function<void()> onSelectionChanged;
    };

    SkinBrowser(HWND dialog, const Ids& ids, const SkinPreviewCache& previews, Hooks hooks);

    // Shows the current skin's pack when that has more to offer, or else all skins.
    void ShowCurrentSkin();
    void ShowPack(std::wstring packName);
    void Refresh();
    bool IsShowingPack() const { return !m_shownPack.empty(); }

    // Null without a selection.
    const SkinListEntry* GetSelection() const { return m_list.GetSelection(); }

    // For a pack with a single document, that document.
    SkinPath PathOf(const SkinListEntry& entry) const;

    // Asks whether to delete the selected file, and answers its name on a yes. Nothing is deleted inside a pack. The
    // browser may have been destroyed by the time this returns.
    std::optional<std::wstring> ConfirmDeletion() const;
    bool DeleteSkin(const std::wstring& name);

    // To be offered every message of the dialog; true when it has dealt with it. A double click is posted as OK, and a
    // choice from the menu as its command.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool OnCommand(int id, int code);
    void ShowAllSkins();
    void SetTabs() const;
    void RunContextMenu(POINT screenPoint) const;

    HWND m_dialog;
    Ids m_ids;
    Hooks m_hooks;
    std::wstring m_skinFolder;
    std::wstring m_userFolder;
    std::wstring m_shownPack; // empty while all skins are shown
    SkinListBox m_list;
};

} // namespace ovra
