#include "Frontpanel/PrismChooseSkinDlg.h"

#include "Base/Path.h"
#include "BuildSettings.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Frontpanel/PrismWindow.h"
#include "Frontpanel/Resource.h"
#include "Frontpanel/SkinPreviewer.h"

#include <commctrl.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr const wchar_t* kWidthKey = L"ChooseSkin.WindowWidth";
constexpr const wchar_t* kHeightKey = L"ChooseSkin.WindowHeight";

bool IsShiftHeld()
{
    return GetKeyState(VK_SHIFT) < 0;
}

bool NamesPlaylistDocument(const SkinPath& skin)
{
    const std::optional<PackDocument> found = SkinPack{skin.file}.ReadDocument(skin.member);
    return found && IsPlaylistDocument(found->document);
}

} // namespace

PrismChooseSkinDlg::PrismChooseSkinDlg(ComponentConfig& config, OvraWindowSkinned& mainWindow)
    : OvraWindow(mainWindow.GetHost().GetCore()), m_config(config), m_mainWindow(mainWindow)
{}

PrismChooseSkinDlg::~PrismChooseSkinDlg()
{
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

    m_skinFolder = SkinFolderIn(m_host.Ask(msg::kGetDocumentsDir).View());
    m_userFolder = m_host.Ask(msg::kGetUserSettingsDir).View();
    m_list.emplace(GetItem(IDC_SKIN_LIST), SkinPreviewCache{m_skinFolder, m_userFolder, SkinPreviewer{m_userFolder}});

    // The chooser opens on the current skin's pack when that has more to offer.
    const std::wstring currentFile{FileNameOf(SkinPath::Parse(m_mainWindow.GetInterfaceName()).file)};
    const bool hasMore = IsSkinPack(currentFile) && SkinPack{m_skinFolder + currentFile}.ListDocuments().size() > 1;
    ShowPack(hasMore ? currentFile : L"");
    return true;
}

bool PrismChooseSkinDlg::OnDestroy(HWND window)
{
    m_list.reset();
    return OvraWindow::OnDestroy(window);
}

void PrismChooseSkinDlg::LoadSettings()
{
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
    if (message == SkinListBox::kPictureReadyMessage && m_list)
        m_list->ShowNewPictures();
    return OvraWindow::HandleMessage(window, message, wParam, lParam);
}

// Keys go to the control with the focus; only here does the dialog get to see them, and other windows' keys too.
bool PrismChooseSkinDlg::TranslateAccelerator(MSG* message)
{
    if (message->hwnd != m_hwnd && !IsChild(m_hwnd, message->hwnd))
        return false;
    if ((message->message == WM_KEYDOWN || message->message == WM_KEYUP) && message->wParam == VK_SHIFT && m_list)
        UpdateLoadButton();
    return OvraWindow::TranslateAccelerator(message);
}

bool PrismChooseSkinDlg::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    if (id == IDC_SKIN_LIST && m_list)
        m_list->DrawItem(item);
    return true;
}

bool PrismChooseSkinDlg::OnNotify(HWND, NMHDR& header)
{
    if (header.idFrom == IDC_SKIN_TABS && header.code == TCN_SELCHANGE && TabCtrl_GetCurSel(header.hwndFrom) == 0)
        ShowAllSkins();
    return false;
}

bool PrismChooseSkinDlg::OnCommand(HWND window, int id, HWND control, int code)
{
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
        {ID_REFRESH, &PrismChooseSkinDlg::FillList},
        {IDC_VIEW_ALL_SKINS, &PrismChooseSkinDlg::ShowAllSkins},
        {IDC_GET_MORE_SKINS, &PrismChooseSkinDlg::OpenSkinsPage},
    };

    if (!m_list)
        return false;
    if (const Command* command = std::ranges::find(kCommands, id, &Command::id); command != std::end(kCommands))
        (this->*command->run)();
    else if (id == IDC_SKIN_LIST && code == LBN_SELCHANGE)
        UpdateLoadButton();
    else if (id == IDC_SKIN_LIST && code == LBN_DBLCLK)
        PostMessageW(window, WM_COMMAND, IDOK, 0); // the list must not be destroyed beneath its own handler
    else
        return OvraWindow::OnCommand(window, id, control, code);
    return true;
}

bool PrismChooseSkinDlg::OnOK()
{
    if (IsShiftHeld())
        ViewSkinPack();
    else
        LoadSkin();
    return true;
}

bool PrismChooseSkinDlg::OnContextMenu(HWND control, int screenX, int screenY)
{
    if (control != GetItem(IDC_SKIN_LIST))
        return false;
    SetForegroundWindow(m_hwnd);
    const bool byKeyboard = screenX == -1 && screenY == -1;
    const RECT list = WindowRectOf(control);
    const POINT place = byKeyboard ? POINT{list.left, list.top} : POINT{screenX, screenY};
    if (!byKeyboard)
        m_list->SelectAt(place);
    UpdateLoadButton();

    const UniqueMenu menus{LoadMenuW(m_instance, MAKEINTRESOURCEW(IDR_CHOOSE_SKIN_MENU))};
    const HMENU menu = GetSubMenu(menus.get(), 0);
    const bool selected = m_list->GetSelection() != nullptr;
    EnableMenuItem(menu, ID_LOAD_SKIN, selected ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, ID_DELETE_SKIN, selected && !IsShowingPack() ? MF_ENABLED : MF_GRAYED);
    if (const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, place.x, place.y, 0, m_hwnd, nullptr))
        PostMessageW(m_hwnd, WM_COMMAND, chosen, 0);
    return true;
}

void PrismChooseSkinDlg::ShowPack(std::wstring packName)
{
    m_shownPack = std::move(packName);
    SetTabs();
    SendMessageW(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetItem(IDC_SKIN_LIST)), TRUE);
    EnableItem(IDC_VIEW_ALL_SKINS, IsShowingPack());
    FillList();
}

void PrismChooseSkinDlg::ShowAllSkins()
{
    if (IsShowingPack())
        ShowPack({});
}

void PrismChooseSkinDlg::FillList()
{
    const SkinPath current = SkinPath::Parse(m_mainWindow.GetInterfaceName());
    if (IsShowingPack())
        m_list->Fill(ListPackDocuments(m_skinFolder + m_shownPack), current.GetSkinName());
    else
        m_list->Fill(ListSkins(m_skinFolder), FileNameOf(current.file));
    UpdateLoadButton();
}

void PrismChooseSkinDlg::SetTabs() const
{
    const HWND tabs = GetItem(IDC_SKIN_TABS);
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

void PrismChooseSkinDlg::UpdateLoadButton()
{
    const SkinListEntry* entry = m_list->GetSelection();
    const wchar_t* text = entry && entry->HoldsSeveral() && IsShiftHeld() ? L"&View Skin Pack" : L"&Load Skin";
    if (WindowTextOf(GetItem(IDOK)) != text)
        SetDlgItemTextW(m_hwnd, IDOK, text);
    EnableItem(IDOK, entry != nullptr);
}

void PrismChooseSkinDlg::LoadSkin()
{
    namespace Open = msg::OpenInterface;
    if (const SkinListEntry* entry = m_list->GetSelection())
    {
        SkinPath skin = SkinPath::Parse(m_skinFolder + entry->name);
        if (entry->memberCount == 1)
            skin.member = entry->firstMember;

        PathText path{skin.ToString()};
        if (entry->HoldsSeveral()) // every skinned window takes its own document
            m_host.Send(Open::kAction, Open::kFileName(path), Open::kFade(true), Open::kDontReposition(false));
        else if (skin.IsInPack() && NamesPlaylistDocument(skin))
            m_host.SendTo(ToComponentType(component_type::kPlaylist), Open::kAction, Open::kFileName(path));
        else
            m_mainWindow.RequestInterfaceLoad(skin.ToString(), {});
    }
    Close();
}

void PrismChooseSkinDlg::ViewSkinPack()
{
    const SkinListEntry* entry = m_list->GetSelection();
    if (entry && entry->HoldsSeveral())
        ShowPack(entry->name);
    else
        LoadSkin();
}

void PrismChooseSkinDlg::LocateInExplorer()
{
    if (const SkinListEntry* entry = m_list->GetSelection())
    {
        const std::wstring arguments = L"/select,\"" + SkinPath::Parse(m_skinFolder + entry->name).file + L'"';
        ShellExecuteW(m_hwnd, L"open", L"explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
    }
}

void PrismChooseSkinDlg::DeleteSkin()
{
    const SkinListEntry* entry = m_list->GetSelection();
    if (!entry || IsShowingPack())
        return;

    const std::wstring path = m_skinFolder + entry->name;
    const std::wstring question =
        FormatString(entry->HoldsSeveral() ? L"Are you sure you want to delete the '%ls' Skin Pack?"
                                           : L"Are you sure you want to delete '%ls'?",
                     entry->displayText.c_str());
    if (MessageBoxW(m_hwnd, question.c_str(), L"Confirm Delete", MB_ICONQUESTION | MB_YESNO) != IDYES || !m_list)
        return;

    m_list->StopWorker();
    const bool deleted = DeleteSkinFile(path, m_userFolder);
    FillList();
    if (!deleted)
        MessageBoxW(m_hwnd, L"Unable to Delete.\n\nThe skin is either in use or you do not have access to delete it.",
                    L"Delete Error", MB_ICONQUESTION | MB_YESNO);
}

void PrismChooseSkinDlg::OpenSkinsPage()
{
    if (!build::kSkinsPage.empty())
        ShellExecuteW(m_hwnd, nullptr, build::kSkinsPage.data(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace ovra
