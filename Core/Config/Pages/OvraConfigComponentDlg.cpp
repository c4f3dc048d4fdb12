/*
 * Shows the plug-in records in a list and carries out commands on the selected one. RescanAndFill
 * puts shared references to the records, with their icons, into m_rows, and a row's record number
 * is its index there. The buttons, a double-click and the context menu all end in Perform, which
 * works on the current selection. Whether a plug-in is enabled is asked of the plug-in manager
 * each time, so the page keeps no copy that could go stale.
 */
#include "Config/Pages/OvraConfigComponentDlg.h"

#include "Core/OvraCore.h"
#include "Framework/Messages/PluginMessages.h"
#include "Resources/PageIds.h"

#include <windowsx.h>

#include <chrono>
#include <thread>

namespace ovra {
namespace {

void RenameMenuItem(HMENU menu, UINT command, const std::wstring& text)
{
    ModifyMenuW(menu, command, MF_BYCOMMAND | MF_STRING, command, text.c_str());
}

void OfferMenuItem(HMENU menu, UINT command, bool offered)
{
    EnableMenuItem(menu, command, offered ? MF_ENABLED : MF_GRAYED);
}

// Selects the row nearest to the point, and answers where the menu belongs. From the keyboard there is no point.
POINT SelectRowForMenu(HWND list, POINT screen)
{
    POINT point = screen;
    if (screen.x == -1 && screen.y == -1)
    {
        RECT row{};
        ListBox_GetItemRect(list, ListBox_GetCurSel(list), &row);
        point = {row.left, row.bottom};
        ClientToScreen(list, &point);
        return point;
    }
    ScreenToClient(list, &point);
    // The low word of the answer is the nearest row. The high word only tells whether the point
    // lay outside the list, and is dropped.
    ListBox_SetCurSel(list, LOWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y))));
    return screen;
}

} // namespace

OvraConfigComponentDlg::OvraConfigComponentDlg(OvraCore& core) : ListPage(core, IDD_PLUGINS_PAGE, IDC_PLUGIN_LIST) {}

bool OvraConfigComponentDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    const bool result = ListPage::OnInitDialog(window, wParam, lParam);
    // The base has to run first, as it creates the painter that draws the rows added here.
    RescanAndFill();
    return result;
}

bool OvraConfigComponentDlg::OnDestroy(HWND window)
{
    // The page object can outlast its window, and without this it would go on sharing ownership of
    // the records and holding their icons.
    m_rows.clear();
    return ListPage::OnDestroy(window);
}

void OvraConfigComponentDlg::RescanAndFill()
{
    m_core.RescanPlugins();
    const PluginManager& plugins = m_core.GetPluginManager();
    std::vector<Row> rows;
    for (const auto& plugin : plugins.GetRecords())
        rows.push_back({plugin, plugins.GetPluginIcon(plugin->GetIdentity().identifier)});
    // The rows must be in place before ShowRows, which calls DescribeRow for each record while
    // adding it.
    m_rows = std::move(rows);
    ShowRows(m_rows.size());
}

RowLook OvraConfigComponentDlg::DescribeRow(std::size_t record) const
{
    using enum RowLook::State;
    const PluginRecord& plugin = *m_rows[record].plugin;
    const PluginIdentity& identity = plugin.GetIdentity();
    const bool enabled = IsEnabled(plugin);
    const RowLook::State state = enabled ? Active : Inactive;
    // Failure outranks the switch: a plug-in that is enabled but has failed shows as Broken. The
    // icon is only lent to the painter and stays owned by m_rows.
    return {.state = plugin.HasFailed() ? Broken : state,
            .icon = m_rows[record].icon.get(),
            .greyIcon = !enabled,
            .title = identity.displayName,
            .titleAside = identity.version > 0 ? L"version: " + std::to_wstring(identity.version) : L"",
            .detail = identity.description};
}

void OvraConfigComponentDlg::UpdateButtons()
{
    const auto plugin = GetSelectedPlugin();
    // A failed plug-in can be neither configured nor toggled by the buttons. Without a selection
    // both are grey, and the toggle reads "Disable".
    const bool usable = plugin && !plugin->HasFailed();
    const bool running = usable && IsEnabled(*plugin);
    EnableItem(IDC_PLUGIN_OPTIONS, running && plugin->GetIdentity().hasOptions);
    EnableItem(IDC_PLUGIN_TOGGLE, usable);
    SetDlgItemTextW(m_hwnd, IDC_PLUGIN_TOGGLE, running || !plugin ? L"&Disable" : L"&Enable");
}

std::shared_ptr<PluginRecord> OvraConfigComponentDlg::GetSelectedPlugin() const
{
    const auto record = GetSelectedRecord();
    return record ? m_rows[*record].plugin : nullptr;
}

bool OvraConfigComponentDlg::IsEnabled(const PluginRecord& plugin) const
{
    return m_core.GetPluginManager().IsPluginEnabled(plugin.GetIdentity().identifier);
}

bool OvraConfigComponentDlg::OnCommand(HWND, int id, HWND, int code)
{
    if (id == IDC_PLUGIN_LIST && code == LBN_SELCHANGE)
        UpdateButtons();
    else if (id == IDC_PLUGIN_OPTIONS || (id == IDC_PLUGIN_LIST && code == LBN_DBLCLK))
        Perform(IDM_PLUGIN_OPTIONS);
    else if (id == IDC_PLUGIN_TOGGLE)
        Perform(IDM_PLUGIN_TOGGLE);
    else if (id == IDC_PLUGIN_UPDATE)
        Perform(IDM_PLUGIN_UPDATE);
    return true;
}

bool OvraConfigComponentDlg::OnContextMenu(HWND control, int screenX, int screenY)
{
    if (control != GetList())
        return false;
    const POINT position = SelectRowForMenu(control, {screenX, screenY});
    // Selecting a row by message sends no LBN_SELCHANGE, so without this call the buttons would
    // still describe the previous row.
    UpdateButtons();
    // An empty list has no selection, and then no menu opens.
    if (const auto plugin = GetSelectedPlugin())
    {
        const PopupMenu menu{m_instance, IDR_PLUGIN_MENU};
        AdjustMenu(menu.GetHandle(), *plugin);
        Perform(menu.Track(m_parent, position));
    }
    return true;
}

void OvraConfigComponentDlg::AdjustMenu(HMENU menu, const PluginRecord& plugin) const
{
    const PluginIdentity& identity = plugin.GetIdentity();
    const bool usable = !plugin.HasFailed();
    const bool enabled = IsEnabled(plugin);

    RenameMenuItem(menu, IDM_PLUGIN_ABOUT, L"&About " + identity.displayName + L"...");
    // The menu is loaded anew for each use, so in the other cases the toggle simply keeps the
    // caption from the resource.
    if (usable && !enabled)
        RenameMenuItem(menu, IDM_PLUGIN_TOGGLE, L"&Enable");
    OfferMenuItem(menu, IDM_PLUGIN_OPTIONS, usable && enabled && identity.hasOptions);
    OfferMenuItem(menu, IDM_PLUGIN_HOME_PAGE, usable && !identity.homePage.empty());
    OfferMenuItem(menu, IDM_PLUGIN_ABOUT, usable && enabled && identity.hasAbout);
    // This is wider than the button's rule: a plug-in that has failed but is still enabled can be
    // disabled from here.
    OfferMenuItem(menu, IDM_PLUGIN_TOGGLE, usable || enabled);
    SetMenuDefaultItem(menu, enabled ? IDM_PLUGIN_OPTIONS : IDM_PLUGIN_TOGGLE, FALSE);
}

void OvraConfigComponentDlg::Perform(unsigned menuCommand)
{
    // This reference keeps the record alive, should the page be closed during a dialog.
    const auto plugin = GetSelectedPlugin();
    if (!plugin)
        return;
    switch (menuCommand)
    {
    case IDM_PLUGIN_OPTIONS:
        return OpenDialog(*plugin, msg::Dialog::kShowOptions);
    case IDM_PLUGIN_ABOUT:
        return OpenDialog(*plugin, msg::Dialog::kShowAbout);
    case IDM_PLUGIN_UNINSTALL:
        return Uninstall(*plugin);
    case IDM_PLUGIN_TOGGLE:
        // The identifier is passed as a copy, which stays valid whatever the call does to the
        // record.
        m_core.GetPluginManager().SetPluginEnabled(std::wstring{plugin->GetIdentity().identifier}, !IsEnabled(*plugin));
        return ShowChanges();
    case IDM_PLUGIN_HOME_PAGE:
        ShellExecuteW(m_hwnd, nullptr, plugin->GetIdentity().homePage.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        break;
    case IDM_PLUGIN_UPDATE:
        MessageBoxW(nullptr, L"Not implemented yet", L"Not implemented yet", MB_OK);
        break;
    }
}

void OvraConfigComponentDlg::OpenDialog(const PluginRecord& plugin, const Action& dialog) const
{
    // A double-click gets here even while the options button is grey, so a plug-in that is not
    // loaded has to be passed over at this point.
    if (plugin.IsLoaded())
    {
        m_host.SendTo({destination::kUserComponents, plugin.GetTarget()}, dialog, msg::Dialog::kParent(HWND{m_hwnd}),
                      msg::Dialog::kCenterInParent(true));
    }
}

namespace {

// A plug-in's last worker threads keep its file loaded for a moment after the plug-in has gone, as each ends by
// itself once it has nothing left to do; until then the file cannot be deleted.
bool DeleteUnloadedModule(const std::wstring& path)
{
    constexpr auto kPatience = std::chrono::seconds{2};
    constexpr auto kRetryInterval = std::chrono::milliseconds{50};
    // The deadline is checked after an attempt, so at least one is made. With 50 ms between
    // attempts, two seconds allow for about 40, and the calling thread is blocked meanwhile.
    for (const auto end = std::chrono::steady_clock::now() + kPatience;; std::this_thread::sleep_for(kRetryInterval))
    {
        if (DeleteFileW(path.c_str()))
            return true;
        // These two errors are what a file still in use gives, and may pass with time. Any other
        // ends the wait at once. Missing rights also give "access denied", so that case takes the
        // full two seconds before it is reported.
        if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION)
            return false;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

} // namespace

void OvraConfigComponentDlg::Uninstall(PluginRecord& plugin)
{
    const std::wstring caption = L"Uninstall " + plugin.GetIdentity().displayName;
    const std::wstring question = L"Are you sure you want to permanently " + caption + L"?";
    if (MessageBoxW(m_hwnd, question.c_str(), caption.c_str(), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;

    // The plug-in has to go before its file, since Windows does not delete a library that is still
    // loaded. The record itself can still be read afterwards, because Perform holds a reference to
    // it.
    m_core.GetPluginManager().RemovePlugin(plugin);
    if (!DeleteUnloadedModule(plugin.GetPath()))
    {
        const std::wstring text =
            L"Unable to delete '" + plugin.GetPath() + L"'.\nYou may need to Run as Administrator.";
        MessageBoxW(m_hwnd, text.c_str(), caption.c_str(), MB_ICONWARNING);
    }
    // The page may have been closed while a message box was open, and then there is no list to
    // fill.
    if (IsWindow())
        RescanAndFill();
}

} // namespace ovra
