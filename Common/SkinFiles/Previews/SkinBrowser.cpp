/*
 * Keeps the list, the tabs and the way back in step with m_shownPack, which only ShowPack changes.
 * ShowCurrentSkin and ShowAllSkins both go through it, and it ends in Refresh, which fills the
 * list and reports the selection. HandleMessage takes what the dialog receives and acts on the
 * browser's share. Loading and removing are left to the dialog, which learns of a double click or
 * a menu choice by a posted WM_COMMAND.
 */
#include "SkinFiles/Previews/SkinBrowser.h"

#include "Base/Path.h"
#include "Base/Text.h"
#include "SkinFiles/SkinPack.h"

#include <commctrl.h>
#include <windowsx.h>

namespace ovra {

// The list control is looked up here, so the dialog's controls must already exist.
SkinBrowser::SkinBrowser(HWND dialog, const Ids& ids, const SkinPreviewCache& previews, Hooks hooks)
    : m_dialog(dialog), m_ids(ids), m_hooks(std::move(hooks)), m_skinFolder(previews.skinFolder),
      m_userFolder(previews.userFolder), m_list(GetDlgItem(dialog, ids.list), previews)
{}

void SkinBrowser::ShowCurrentSkin()
{
    const std::wstring file{FileNameOf(SkinPath::Parse(m_hooks.getCurrentSkin()).file)};
    // The file is opened only when it is a pack. A pack with a single document has nothing to
    // choose from, so it is shown among all skins.
    const bool hasMore = IsSkinPack(file) && SkinPack{m_skinFolder + file}.ListDocuments().size() > 1;
    ShowPack(hasMore ? file : L"");
}

void SkinBrowser::ShowPack(std::wstring packName)
{
    m_shownPack = std::move(packName);
    SetTabs();
    // The focus moves to the list before the button can be disabled; a disabled control that kept
    // it would leave the keyboard without effect.
    SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_dialog, m_ids.list)), TRUE);
    EnableWindow(GetDlgItem(m_dialog, m_ids.viewAll), IsShowingPack());
    Refresh();
}

void SkinBrowser::ShowAllSkins()
{
    if (IsShowingPack())
        ShowPack({});
}

void SkinBrowser::Refresh()
{
    // The current skin is named in the terms of the list: by its skin name among a pack's
    // documents, by its file name among all skins.
    const SkinPath current = SkinPath::Parse(m_hooks.getCurrentSkin());
    if (IsShowingPack())
        m_list.Fill(ListPackDocuments(m_skinFolder + m_shownPack), current.GetSkinName());
    else
        m_list.Fill(m_hooks.listSkins(m_skinFolder), FileNameOf(current.file));
    m_hooks.onSelectionChanged();
}

void SkinBrowser::SetTabs() const
{
    const HWND tabs = GetDlgItem(m_dialog, m_ids.tabs);
    // Each added tab is selected at once, so the last one wins: the second while a pack is shown,
    // otherwise the first. Selecting by message sends no TCN_SELCHANGE, so this does not lead back
    // into ShowAllSkins. The text comes by value because pszText wants a writable buffer.
    const auto add = [tabs](int index, std::wstring text) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = text.data();
        SendMessageW(tabs, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&tab));
        SendMessageW(tabs, TCM_SETCURSEL, index, 0);
    };
    SendMessageW(tabs, TCM_DELETEALLITEMS, 0, 0);
    add(0, L"All Skins");
    if (IsShowingPack())
        add(1, L"Current Skin");
}

SkinPath SkinBrowser::PathOf(const SkinListEntry& entry) const
{
    SkinPath skin = SkinPath::Parse(m_skinFolder + entry.name);
    if (entry.memberCount == 1)
        skin.member = entry.firstMember;
    return skin;
}

std::optional<std::wstring> SkinBrowser::ConfirmDeletion() const
{
    if (!GetSelection() || IsShowingPack())
        return std::nullopt;

    // A copy, because messages are still handled while the question is open and the list may be
    // refilled or destroyed. After the answer, nothing but locals is used.
    const SkinListEntry entry = *GetSelection();
    const std::wstring question =
        FormatString(entry.HoldsSeveral() ? L"Are you sure you want to delete the '%ls' Skin Pack?"
                                          : L"Are you sure you want to delete '%ls'?",
                     entry.displayText.c_str());
    if (MessageBoxW(m_dialog, question.c_str(), L"Confirm Delete", MB_ICONQUESTION | MB_YESNO) != IDYES)
        return std::nullopt;
    return entry.name;
}

bool SkinBrowser::DeleteSkin(const std::wstring& name)
{
    // The worker may be busy with this very file, so it is stopped before the deletion. The list
    // is refilled even when that fails.
    m_list.StopWorker();
    const bool deleted = DeleteSkinFile(m_skinFolder + name, m_userFolder);
    Refresh();
    return deleted;
}

bool SkinBrowser::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case SkinListBox::kPictureReadyMessage:
        m_list.ShowNewPictures();
        return true;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM:
        // Other owner-drawn controls are left to the dialog.
        if (static_cast<int>(wParam) != m_ids.list)
            return false;
        m_list.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_NOTIFY:
        // The first tab always stands for all skins. Choosing the second needs no action, as it
        // exists only while a pack is shown. The answer is false in either case, so the dialog can
        // still look at the notification.
        if (const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            header->code == TCN_SELCHANGE && TabCtrl_GetCurSel(header->hwndFrom) == 0)
            ShowAllSkins();
        return false;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) != GetDlgItem(m_dialog, m_ids.list))
            return false;
        RunContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
    default:
        return false;
    }
}

bool SkinBrowser::OnCommand(int id, int code)
{
    if (id == m_ids.viewAll)
        ShowAllSkins();
    else if (id == m_ids.list && code == LBN_SELCHANGE)
        m_hooks.onSelectionChanged();
    else if (id == m_ids.list && code == LBN_DBLCLK)
        PostMessageW(m_dialog, WM_COMMAND, IDOK, 0); // the list must not be destroyed beneath its own handler
    else
        return false;
    return true;
}

void SkinBrowser::RunContextMenu(POINT screenPoint) const
{
    const HWND dialog = m_dialog; // the browser may be destroyed while the menu is open
    SetForegroundWindow(dialog);
    // The keyboard gives -1, -1 in place of a position: the menu then opens at the list's top-left
    // corner and the selection stays. With the mouse, the selection is first moved to the point of
    // the click, so that the commands apply to what lies there.
    if (const bool byKeyboard = screenPoint.x == -1 && screenPoint.y == -1; byKeyboard)
    {
        screenPoint = {};
        ClientToScreen(GetDlgItem(dialog, m_ids.list), &screenPoint);
    }
    else
    {
        m_list.SelectAt(screenPoint);
        m_hooks.onSelectionChanged();
    }

    const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    const UniqueMenu menus{LoadMenuW(module, MAKEINTRESOURCEW(m_ids.menu))};
    const HMENU menu = GetSubMenu(menus.get(), 0);
    EnableMenuItem(menu, m_ids.load, GetSelection() ? MF_ENABLED : MF_GRAYED);
    // The same condition as in ConfirmDeletion: something is selected, and it is not a document
    // inside a pack.
    EnableMenuItem(menu, m_ids.remove, GetSelection() && !IsShowingPack() ? MF_ENABLED : MF_GRAYED);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 when the menu is dismissed.
    // Posting it lets this method return before the command runs, and from here on no member is
    // touched.
    if (const int chosen =
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, screenPoint.x, screenPoint.y, 0, dialog, nullptr))
        PostMessageW(dialog, WM_COMMAND, chosen, 0);
}

} // namespace ovra
