#include "Config/Dialogs/OvraInstallPluginDlg.h"

#include "Player/FileReaders.h"
#include "Resources/DialogIds.h"

#include <windowsx.h>

namespace ovra {
namespace {

constexpr UINT_PTR kListingTimer = 1;
constexpr UINT kListingMs = 100;
constexpr UINT_PTR kUnpackingTimer = 2;

} // namespace

OvraInstallPluginDlg::OvraInstallPluginDlg(OvraCoreBase& core, std::wstring package, std::function<void()> onInstalled)
    : OvraWindow(&core), m_packagePath(std::move(package)), m_onInstalled(std::move(onInstalled))
{
    SetInstance(core.GetInstance());
    SetDialogId(IDD_INSTALL_PLUGIN);
}

bool OvraInstallPluginDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    AskListing();
    if (!ShowListing(Listing::Clock::now() + kInterfacePatience))
    {
        ListBox_AddString(GetItem(IDC_PACKAGE_FILES), L"Reading the package...");
        EnableWindow(GetItem(IDOK), FALSE);
        SetTimer(kListingTimer, kListingMs);
    }
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

void OvraInstallPluginDlg::AskListing()
{
    m_listing.emplace(L"listing", m_packagePath, [path = m_packagePath] { return ListPluginPackage(path); });
}

// A listing that was turned away, as too many calls are out, is asked again.
bool OvraInstallPluginDlg::ShowListing(Listing::Clock::time_point deadline)
{
    if (!m_listing)
        return true;
    if (!m_listing->IsStarted())
        AskListing();
    const std::optional<std::vector<std::wstring>> names = m_listing->Wait(deadline);
    if (!names)
        return false;
    m_listing.reset();
    const HWND list = GetItem(IDC_PACKAGE_FILES);
    ListBox_ResetContent(list);
    for (const std::wstring& name : *names)
        ListBox_AddString(list, name.c_str());
    // A package that could not be read lists nothing, and there is nothing to install.
    if (names->empty())
        ListBox_AddString(list, L"The package could not be read, or holds no files.");
    EnableWindow(GetItem(IDOK), !names->empty());
    return true;
}

bool OvraInstallPluginDlg::OnTimer(UINT_PTR id)
{
    if (id == kListingTimer && ShowListing(Listing::Clock::now()))
        KillTimer(kListingTimer);
    if (id == kUnpackingTimer)
        EndUnpacking(Unpacking::Clock::now());
    return OvraWindow::OnTimer(id);
}

bool OvraInstallPluginDlg::OnOK()
{
    if (m_listing || m_unpacking)
        return true; // not before the user has seen what it holds, and once
    if (!InstallsInThisProcess())
    {
        InstallPluginFile(m_packagePath, m_hwnd);
        m_onInstalled();
        return OvraWindow::OnOK();
    }
    m_stage = std::make_shared<std::atomic<Stage>>(Stage::Reading);
    AskUnpacking();
    EnableWindow(GetItem(IDOK), FALSE);
    SetWindowTextW(GetItem(IDOK), L"Installing...");
    if (!EndUnpacking(Unpacking::Clock::now() + kInterfacePatience))
        SetTimer(kUnpackingTimer, kListingMs);
    return true;
}

// Once files are being written, which takes no disk but the program's own, they are not left half done.
bool OvraInstallPluginDlg::OnCancel()
{
    if (Stage reading = Stage::Reading; m_unpacking && !m_stage->compare_exchange_strong(reading, Stage::Cancelled))
        return true;
    m_listing.reset();
    m_unpacking.reset();
    KillTimer(kListingTimer);
    KillTimer(kUnpackingTimer);
    return OvraWindow::OnCancel();
}

// Asked for this dialog alone: another dialog for the same package, which joined an unpacking that this one then
// cancelled, would be told that it installed what was never written.
void OvraInstallPluginDlg::AskUnpacking()
{
    m_unpacking.emplace(L"unpacking", m_packagePath, m_stage.get(),
                        [path = m_packagePath, folder = PluginFolder(), stage = m_stage] {
                            return UnpackPluginPackageQuietly(path, folder, [&stage] {
                                Stage reading = Stage::Reading;
                                return stage->compare_exchange_strong(reading, Stage::Writing);
                            });
                        });
}

// An unpacking that was turned away, as too many calls are out, has not begun, and is asked again.
bool OvraInstallPluginDlg::EndUnpacking(Unpacking::Clock::time_point deadline)
{
    if (!m_unpacking)
        return true;
    if (!m_unpacking->IsStarted())
        AskUnpacking();
    const std::optional<UnpackProblems> problems = m_unpacking->Wait(deadline);
    if (!problems)
        return false;
    m_unpacking.reset();
    KillTimer(kUnpackingTimer);
    ShowUnpackProblems(m_packagePath, *problems, m_hwnd);
    m_onInstalled();
    OvraWindow::OnOK();
    return true;
}

} // namespace ovra
