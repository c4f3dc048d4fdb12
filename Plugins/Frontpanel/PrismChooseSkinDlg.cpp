/*
 * Runs the skin chooser around a SkinBrowser that exists only from OnInitDialog to OnDestroy.
 * Window messages are offered to the browser first and go on to the base window if it does not
 * take them, while command ids are looked up in a table of member functions. Loading follows one
 * of three routes, depending on whether the selected entry holds several documents, is a playlist
 * document in a pack, or is neither. Shift turns the OK button from loading into viewing a pack,
 * so its text depends on both the selection and that key.
 */
#include "Frontpanel/PrismChooseSkinDlg.h"

#include "BuildSettings.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Explorer.h"
#include "Framework/Windows/Geometry.h"
#include "Frontpanel/PrismWindow.h"
#include "Frontpanel/Resource.h"
#include "Frontpanel/SkinPreviewer.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr const wchar_t* kWidthKey = L"ChooseSkin.WindowWidth";
constexpr const wchar_t* kHeightKey = L"ChooseSkin.WindowHeight";

constexpr SkinBrowser::Ids kBrowserIds{IDC_SKIN_LIST,        IDC_SKIN_TABS, IDC_VIEW_ALL_SKINS,
                                       IDR_CHOOSE_SKIN_MENU, ID_LOAD_SKIN,  ID_DELETE_SKIN};

bool IsShiftHeld()
{
    // The high bit of the 16-bit result is set while the key is down, which makes the value
    // negative.
    return GetKeyState(VK_SHIFT) < 0;
}

bool NamesPlaylistDocument(const SkinPath& skin)
{
    // A document that cannot be found counts as not being the playlist's, so LoadSkin then hands
    // it to the main window.
    const std::optional<PackDocument> found = SkinPack{skin.file}.ReadDocument(skin.member);
    return found && IsPlaylistDocument(found->document);
}

} // namespace

PrismChooseSkinDlg::PrismChooseSkinDlg(ComponentConfig& config, OvraWindowSkinned& mainWindow)
    : OvraWindow(mainWindow.GetHost().GetCore()), m_config(config), m_mainWindow(mainWindow)
{}

PrismChooseSkinDlg::~PrismChooseSkinDlg()
{
    // Closing here, and not in a base destructor, lets the overrides of this class, such as
    // OnDestroy, still run.
    Close();
}

bool PrismChooseSkinDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    for (const int id : {IDC_SKIN_TABS, IDC_SKIN_LIST})
        AnchorControl(id, Anchor::Stretch, Anchor::Stretch);
    for (const int id : {IDOK, IDCANCEL})
        AnchorControl(id, Anchor::Move, Anchor::Move);
    for (const int id : {IDC_VIEW_ALL_SKINS, IDC_GET_MORE_SKINS})
        AnchorControl(id, Anchor::Stay, Anchor::Move);
    OvraWindow::OnInitDialog(window, wParam, lParam);
    EnableThemeTexture();
    LoadAccelerators(MAKEINTRESOURCEW(IDR_CHOOSE_SKIN_KEYS));
    ShowWindow(GetItem(IDC_GET_MORE_SKINS), build::kSkinsPage.empty() ? SW_HIDE : SW_SHOW);

    const std::wstring userFolder = m_host.Ask(msg::kGetUserSettingsDir).ToString();
    m_browser.emplace(
        window, kBrowserIds,
        SkinPreviewCache{SkinFolderIn(m_host.Ask(msg::kGetDocumentsDir).View()), userFolder, SkinPreviewer{userFolder}},
        SkinBrowser::Hooks{ListSkins, [this] { return m_mainWindow.GetInterfaceName(); },
                           [this] { UpdateLoadButton(); }});
    // Called once emplace has finished, because UpdateLoadButton reads m_browser, which is empty
    // until then.
    m_browser->ShowCurrentSkin();
    return true;
}

bool PrismChooseSkinDlg::OnDestroy(HWND window)
{
    // From here on HandleMessage and OnCommand find no browser and leave it out.
    m_browser.reset();
    return OvraWindow::OnDestroy(window);
}

void PrismChooseSkinDlg::LoadSettings()
{
    // The stored size can only enlarge the dialog: at a present width of 600, a stored 800 gives
    // 800, but a stored 400 leaves 600.
    const RECT frame = WindowRectOf(m_hwnd);
    ResizeWindowTo(m_hwnd, std::max(WidthOf(frame), m_config.GetInt(kWidthKey)),
                   std::max(HeightOf(frame), m_config.GetInt(kHeightKey)));
}

void PrismChooseSkinDlg::SaveSettings()
{
    const RECT frame = WindowRectOf(m_hwnd);
    m_config.SetInt(kWidthKey, WidthOf(frame));
    m_config.SetInt(kHeightKey, HeightOf(frame));
}

LRESULT PrismChooseSkinDlg::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages also arrive before OnInitDialog has made the browser and after OnDestroy has reset
    // it, hence the test.
    if (m_browser && m_browser->HandleMessage(message, wParam, lParam))
        return TRUE;
    return OvraWindow::HandleMessage(window, message, wParam, lParam);
}

// Keys go to the control with the focus; only here does the dialog get to see them, and other windows' keys too.
bool PrismChooseSkinDlg::TranslateAccelerator(MSG* message)
{
    if (message->hwnd != m_hwnd && !IsChild(m_hwnd, message->hwnd))
        return false;
    // Shift changes what OK does without any change of selection, so both its press and its
    // release refresh the button. The key message is still passed on.
    if ((message->message == WM_KEYDOWN || message->message == WM_KEYUP) && message->wParam == VK_SHIFT && m_browser)
        UpdateLoadButton();
    return OvraWindow::TranslateAccelerator(message);
}

bool PrismChooseSkinDlg::OnCommand(HWND window, int id, HWND control, int code)
{
    // Pairs a command id with its handler. Ids that are not in the table go to the base class, but
    // while there is no browser nothing runs at all, since handlers such as Refresh use it
    // unchecked.
    struct Command
    {
        int id;
        void (PrismChooseSkinDlg::*run)();
    };
    static constexpr Command kCommands[] = {
        {ID_LOAD_SKIN, &PrismChooseSkinDlg::LoadSkin},
        {ID_VIEW_SKIN_PACK, &PrismChooseSkinDlg::ViewSkinPack},
        {ID_LOCATE_SKIN, &PrismChooseSkinDlg::LocateInExplorer},
        {ID_DELETE_SKIN, &PrismChooseSkinDlg::DeleteSkin},
        {ID_REFRESH, &PrismChooseSkinDlg::Refresh},
        {IDC_GET_MORE_SKINS, &PrismChooseSkinDlg::OpenSkinsPage},
    };

    const Command* command = std::ranges::find(kCommands, id, &Command::id);
    if (!m_browser)
        return false;
    if (command == std::end(kCommands))
        return OvraWindow::OnCommand(window, id, control, code);
    (this->*command->run)();
    return true;
}

bool PrismChooseSkinDlg::OnOK()
{
    // With Shift held a pack is opened for viewing and the dialog stays. A single skin loads
    // either way, because ViewSkinPack falls back to LoadSkin.
    if (IsShiftHeld())
        ViewSkinPack();
    else
        LoadSkin();
    return true;
}

void PrismChooseSkinDlg::UpdateLoadButton()
{
    // The selection may be empty, which disables the button and gives it the load text. The text
    // is written only when it differs, as a held Shift key repeats and calls this again each time.
    const SkinListEntry* entry = m_browser->GetSelection();
    const wchar_t* text = entry && entry->HoldsSeveral() && IsShiftHeld() ? L"&View Skin Pack" : L"&Load Skin";
    if (WindowTextOf(GetItem(IDOK)) != text)
        SetDlgItemTextW(m_hwnd, IDOK, text);
    EnableItem(IDOK, entry != nullptr);
}

void PrismChooseSkinDlg::LoadSkin()
{
    namespace Open = msg::OpenInterface;
    // A playlist document inside a pack goes to the playlist components alone, because
    // PrismWindow::AcceptsInterface refuses it. A file outside a pack is not tested and goes to
    // the main window whatever it holds.
    if (const SkinListEntry* entry = m_browser->GetSelection())
    {
        const SkinPath skin = m_browser->PathOf(*entry);
        PathText path{skin.ToString()};
        if (entry->HoldsSeveral()) // every skinned window takes its own document
            m_host.Send(Open::kAction, Open::kFileName(path), Open::kFade(true), Open::kDontReposition(false));
        else if (skin.IsInPack() && NamesPlaylistDocument(skin))
            m_host.SendTo(ToComponentType(component_type::kPlaylist), Open::kAction, Open::kFileName(path));
        else
            m_mainWindow.RequestInterfaceLoad(skin.ToString(), {});
    }
    // Must stay last: closing the window leads to OnDestroy, which resets the browser that the
    // entry came from. It also closes when nothing is selected.
    Close();
}

void PrismChooseSkinDlg::ViewSkinPack()
{
    const SkinListEntry* entry = m_browser->GetSelection();
    if (entry && entry->HoldsSeveral())
        m_browser->ShowPack(entry->name);
    else
        LoadSkin();
}

void PrismChooseSkinDlg::LocateInExplorer()
{
    // For a document in a pack this selects the pack itself, as the member is no file of its own.
    if (const SkinListEntry* entry = m_browser->GetSelection())
        SelectInExplorer(m_hwnd, m_browser->PathOf(*entry).file, ExplorerView::Folder);
}

void PrismChooseSkinDlg::DeleteSkin()
{
    const std::optional<std::wstring> name = m_browser->ConfirmDeletion();
    // Without a name nothing is deleted. The browser is tested again because the window may have
    // gone by the time the confirmation returns.
    if (name && m_browser && !m_browser->DeleteSkin(*name))
        MessageBoxW(m_hwnd, L"Unable to Delete.\n\nThe skin is either in use or you do not have access to delete it.",
                    L"Delete Error", MB_ICONQUESTION | MB_YESNO);
}

void PrismChooseSkinDlg::OpenSkinsPage()
{
    if (!build::kSkinsPage.empty())
        ShellExecuteW(m_hwnd, nullptr, build::kSkinsPage.data(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace ovra
