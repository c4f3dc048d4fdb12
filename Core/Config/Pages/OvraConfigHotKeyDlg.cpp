#include "Config/Pages/OvraConfigHotKeyDlg.h"

#include "Core/OvraCore.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/MediaKeys.h"
#include "Resources/PageIds.h"
#include "Resources/ResourceIds.h"

#include <commctrl.h>
#include <windowsx.h>

#include <span>

namespace ovra {
namespace {

constexpr int kBrowsingControls[] = {IDC_KEY_TOGGLE, IDC_KEY_BEGIN, IDC_KEY_RESET, IDC_KEY_TOGGLE_ALL};
constexpr int kAssigningControls[] = {IDC_KEY_CHOICE, IDC_KEY_ASSIGN, IDC_KEY_CANCEL};

constexpr wchar_t kSingleKeyWarning[] =
    L"WARNING: You're about to bind to a single keyboard key.\n"
    L"This may cause conflicts when you use other applications.\n\n"
    L"It is recommended to use a modifier such as Shift, Ctrl or Alt, or a combination of these.\n\n"
    L"Are you sure you want to continue with assigning this key?";
constexpr wchar_t kMenuKeyWarning[] =
    L"WARNING: You're about to bind to a Windows Menu key. Alt+Key are generally used as shortcuts for menus.\n"
    L"This may cause conflicts when you use other applications.\n\n"
    L"It is recommended to use a combination of modifiers such as Alt+Shift or Alt+Ctrl.\n\n"
    L"Are you sure you want to continue with assigning this key?";

// The flags are the hot-key control's.
bool ConfirmModifiers(HWND owner, unsigned flags)
{
    if (flags != 0 && flags != HOTKEYF_ALT)
        return true;
    return MessageBoxW(owner, flags == 0 ? kSingleKeyWarning : kMenuKeyWarning, L"Key Assignment Warning",
                       MB_ICONWARNING | MB_YESNO) == IDYES;
}

unsigned ModifiersOf(unsigned flags)
{
    return (flags & HOTKEYF_ALT ? MOD_ALT : 0) | (flags & HOTKEYF_CONTROL ? MOD_CONTROL : 0) |
           (flags & HOTKEYF_SHIFT ? MOD_SHIFT : 0);
}

} // namespace

OvraConfigHotKeyDlg::OvraConfigHotKeyDlg(OvraCore& core) : ListPage(core, IDD_HOT_KEYS_PAGE, IDC_KEY_LIST) {}

bool OvraConfigHotKeyDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    const bool result = ListPage::OnInitDialog(window, wParam, lParam);
    SendDlgItemMessageW(window, IDC_KEY_CHOICE, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, 0);
    m_keyIcon = LoadLargeIcon(m_instance, IDI_HOT_KEY);
    m_failedIcon = LoadLargeIcon(m_instance, IDI_HOT_KEY_FAILED);
    ShowRows(m_core.GetHotKeys().GetKeys().size());
    return result;
}

bool OvraConfigHotKeyDlg::OnDestroy(HWND window)
{
    m_assigning = nullptr;
    return ListPage::OnDestroy(window);
}

RowLook OvraConfigHotKeyDlg::DescribeRow(std::size_t record) const
{
    const HotKey& key = m_core.GetHotKeys().GetKeys()[record];
    const std::wstring assigned = FormatKeyText(key.GetAssignedKeys());
    const std::wstring standard = FormatKeyText(key.GetDefinition().defaultKeys);
    return {.state = key.IsEnabled() ? RowLook::State::Active : RowLook::State::Inactive,
            .icon = key.HasFailed() ? m_failedIcon.get() : m_keyIcon.get(),
            .showSwitch = true,
            .redText = key.HasFailed(),
            .title = key.GetDefinition().description,
            .detail = assigned.empty() ? L"Not Assigned" : assigned,
            .detailAside = standard.empty() ? L"" : L"(default: " + standard + L")"};
}

void OvraConfigHotKeyDlg::UpdateButtons()
{
    const HotKey* key = GetSelectedKey();
    if (!key)
        return;
    for (const int button : kBrowsingControls)
        EnableItem(button, true);
    SetDlgItemTextW(m_hwnd, IDC_KEY_TOGGLE, key->IsEnabled() ? L"&Disable" : L"&Enable");
    SetDlgItemTextW(m_hwnd, IDC_KEY_TOGGLE_ALL, key->IsEnabled() ? L"&Disable All" : L"&Enable All");
}

HotKey* OvraConfigHotKeyDlg::GetSelectedKey() const
{
    const auto record = GetSelectedRecord();
    return record ? &m_core.GetHotKeys().GetKeys()[*record] : nullptr;
}

bool OvraConfigHotKeyDlg::OnCommand(HWND, int id, HWND, int code)
{
    if (id == IDC_KEY_LIST)
        OnListNotification(code);
    else if (HotKey* key = GetSelectedKey(); key && code == BN_CLICKED)
        OnButton(id, *key);
    return true;
}

void OvraConfigHotKeyDlg::OnListNotification(int code)
{
    // The list loses the focus to the hot-key control, which must not end what has just begun.
    if (m_assigning && code != LBN_KILLFOCUS)
        SetAssigning(nullptr);
    if (code == LBN_SELCHANGE)
        UpdateButtons();
    else if (code == LBN_DBLCLK)
        SetAssigning(GetSelectedKey());
}

void OvraConfigHotKeyDlg::OnButton(int id, HotKey& key)
{
    const bool enabled = key.IsEnabled();
    switch (id)
    {
    case IDC_KEY_TOGGLE:
        key.Assign(key.GetAssignedKeys(), !enabled);
        break;
    case IDC_KEY_TOGGLE_ALL:
        for (HotKey& each : m_core.GetHotKeys().GetKeys())
            each.Assign(each.GetAssignedKeys(), !enabled);
        break;
    case IDC_KEY_RESET:
        key.Assign(key.GetDefinition().defaultKeys, enabled);
        break;
    case IDC_KEY_BEGIN:
        SetAssigning(&key);
        break;
    case IDC_KEY_ASSIGN:
        AssignChosenKeys();
        break;
    case IDC_KEY_CANCEL:
        SetAssigning(nullptr);
        break;
    }
    ShowChanges();
}

void OvraConfigHotKeyDlg::SetAssigning(HotKey* key)
{
    using Controls = std::span<const int>;
    const Controls shown = key ? Controls{kAssigningControls} : kBrowsingControls;
    const Controls hidden = key ? Controls{kBrowsingControls} : kAssigningControls;
    m_assigning = key;

    // The focus moves first: from a button that is hidden it would fall to the list, and that ends an assignment.
    for (const int control : shown)
        ShowWindow(GetItem(control), SW_SHOW);
    FORWARD_WM_NEXTDLGCTL(m_parent, GetItem(key ? IDC_KEY_CHOICE : IDC_KEY_BEGIN), TRUE, SendMessageW);
    for (const int control : hidden)
        ShowWindow(GetItem(control), SW_HIDE);
}

void OvraConfigHotKeyDlg::AssignChosenKeys()
{
    const auto choice = static_cast<WORD>(SendDlgItemMessageW(m_hwnd, IDC_KEY_CHOICE, HKM_GETHOTKEY, 0, 0));
    const unsigned flags = HIBYTE(choice);

    // The page may be closed while the warning is up.
    if (!m_assigning || !ConfirmModifiers(m_hwnd, flags) || !m_assigning)
        return;
    m_assigning->Assign({ModifiersOf(flags), LOBYTE(choice), (flags & HOTKEYF_EXT) != 0}, m_assigning->IsEnabled());
    SetAssigning(nullptr);
}

// A media key that is pressed to be assigned must not also act. Otherwise it goes on to the application window.
bool OvraConfigHotKeyDlg::OnAppCommand(HWND, int command, UINT, UINT)
{
    return m_assigning && IsMediaCommand(command);
}

} // namespace ovra
