/*
 * Connects a SkinBrowser to a dialog and to the main window. Messages go to the browser first and
 * then to the base class; the browser is made in OnInitDialog and dropped in OnDestroy, so code
 * that may run outside that span tests it first. The browser calls back into UpdateOkButton, which
 * labels the OK button to match what OnOK would do with the selection: go into a pack, or hand a
 * single skin to the PrismWindow.
 */
#include "Prism/Dialogs/PrismChooseSkinDlg.h"

#include "BuildSettings.h"
#include "Prism/Dialogs/SkinPreview.h"
#include "Prism/Resource.h"
#include "Prism/SkinSource.h"

namespace ovra::v4 {

LRESULT PrismChooseSkinDlg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return (m_browser && m_browser->HandleMessage(message, wParam, lParam)) ||
           OvraWindow::HandleMessage(window, message, wParam, lParam);
}

// The host offers every key of its thread; Delete in another window must not delete a skin.
bool PrismChooseSkinDlg::TranslateAccelerator(MSG* message)
{
    return GetAncestor(message->hwnd, GA_ROOT) == m_hwnd && OvraWindow::TranslateAccelerator(message);
}

bool PrismChooseSkinDlg::OnInitDialog()
{
    OvraWindow::OnInitDialog();
    EnableThemeTexture();
    LoadAccelerators(MAKEINTRESOURCEA(IDR_CHOOSE_SKIN_KEYS));
    if (build::kSkinsPage.empty())
        ShowWindow(GetItem(IDC_GET_MORE_SKINS), SW_HIDE);

    AnchorControl(IDC_SKIN_TABS, Anchor::Stretch, Anchor::Stretch);
    AnchorControl(IDC_SKIN_LIST, Anchor::Stretch, Anchor::Stretch);
    AnchorControl(IDC_VIEW_ALL_SKINS, Anchor::Stay, Anchor::Move);
    AnchorControl(IDC_GET_MORE_SKINS, Anchor::Stay, Anchor::Move);
    AnchorControl(IDOK, Anchor::Move, Anchor::Move);
    AnchorControl(IDCANCEL, Anchor::Move, Anchor::Move);

    const std::wstring folder = AskWorkingFolder(m_host);
    // bind_front keeps its own copy of the folder, so making a preview later needs no question to
    // the host.
    m_browser.emplace(m_hwnd,
                      SkinBrowser::Ids{IDC_SKIN_LIST, IDC_SKIN_TABS, IDC_VIEW_ALL_SKINS, IDR_CHOOSE_SKIN_MENU,
                                       ID_OPEN_SKIN, ID_DELETE_SKIN},
                      SkinPreviewCache{SkinFolderIn(folder), folder, std::bind_front(RenderSkinForPreview, folder)},
                      SkinBrowser::Hooks{ListInstalledSkins, [this] { return m_window->GetSkinPath(); },
                                         [this] { UpdateOkButton(); }});
    m_browser->ShowCurrentSkin();
    return true;
}

// Every way of closing ends here, and waits for the preview that is being made.
bool PrismChooseSkinDlg::OnDestroy()
{
    m_browser.reset();
    return OvraWindow::OnDestroy();
}

bool PrismChooseSkinDlg::OnCommand(int id, HWND control, int code)
{
    // Commands can arrive before the browser is made or after it is dropped, and the handlers
    // below use it without a test.
    if (!m_browser)
        return false;
    if (id == ID_DELETE_SKIN)
        DeleteSelectedSkin();
    else if (id == IDC_GET_MORE_SKINS && !build::kSkinsPage.empty())
        ShellExecuteW(m_hwnd, nullptr, build::kSkinsPage.data(), nullptr, nullptr, SW_SHOWNORMAL);
    // The open command of the menu or the keys is passed on as IDOK, so that it takes the same
    // path as the button.
    return OvraWindow::OnCommand(id == ID_OPEN_SKIN ? IDOK : id, control, code);
}

bool PrismChooseSkinDlg::OnOK()
{
    const SkinListEntry* entry = m_browser->GetSelection();
    if (entry && entry->HoldsSeveral())
    {
        // Leaving without the base's OnOK keeps the dialog open, now showing the content of the
        // pack.
        m_browser->ShowPack(entry->name);
        return true;
    }
    if (entry)
    {
        // The path is stored first, because the next line reads it back to open it.
        m_window->SetSkinPath(TextOf(m_browser->PathOf(*entry)));
        m_window->QueueOpen(m_window->GetSkinPath(), {});
    }
    return OvraWindow::OnOK();
}

void PrismChooseSkinDlg::UpdateOkButton()
{
    const SkinListEntry* entry = m_browser->GetSelection();
    SetDlgItemTextA(m_hwnd, IDOK, entry && entry->HoldsSeveral() ? "&View Skin Pack" : "&Load Skin");
    EnableItem(IDOK, entry != nullptr);
}

// A failure is not reported: the skin is simply still in the list.
void PrismChooseSkinDlg::DeleteSelectedSkin()
{
    // The browser is tested again after the question, since OnDestroy empties it if the dialog
    // closes meanwhile.
    if (const std::optional<std::wstring> name = m_browser->ConfirmDeletion(); name && m_browser)
        m_browser->DeleteSkin(*name);
}

} // namespace ovra::v4
