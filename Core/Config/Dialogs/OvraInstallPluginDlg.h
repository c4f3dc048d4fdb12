// Shows what a plug-in package holds, and installs it only when the user says so. The package is listed on a worker,
// as its disk may have fallen asleep again since it was handed over; the dialog fills its list once it answers. It is
// unpacked on a worker too, for the same reason: the dialog says it is installing until the worker answers, and then
// shows what went wrong, if anything, and closes. Cancel closes it whenever the worker waits for the package's disk:
// nothing is written then, and the worker's answer, whenever it comes, is dropped.
#pragma once

#include "Base/BoundedCall.h"
#include "Framework/Windows/OvraWindow.h"
#include "Shell/PluginPackage.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ovra {

class OvraInstallPluginDlg final : public OvraWindow
{
public:
    OvraInstallPluginDlg(OvraCoreBase& core, std::wstring package, std::function<void()> onInstalled);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    bool OnCancel() override;
    bool OnTimer(UINT_PTR id) override;

private:
    using Listing = BoundedCall<std::vector<std::wstring>>;

    void AskListing();
    bool ShowListing(Listing::Clock::time_point deadline);

    using Unpacking = BoundedCall<UnpackProblems>;

    void AskUnpacking();
    bool EndUnpacking(Unpacking::Clock::time_point deadline);

    std::wstring m_packagePath;
    std::optional<Listing> m_listing;     // until it has answered
    std::optional<Unpacking> m_unpacking; // from OK until it has answered

    // Of the unpacking, shared with its worker: Cancel ends it only while it has not begun to write.
    enum class Stage
    {
        Reading,
        Cancelled,
        Writing,
    };
    std::shared_ptr<std::atomic<Stage>> m_stage;
    std::function<void()> m_onInstalled;
};

} // namespace ovra
