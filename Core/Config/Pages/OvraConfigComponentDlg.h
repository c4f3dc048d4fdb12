// The "Plugins" page: every library of the plug-in folder, to be enabled, disabled, configured or uninstalled.
// Opening it scans the folder again.
#pragma once

#include "Config/Pages/ListPage.h"
#include "Host/PluginRecord.h"

#include <memory>
#include <vector>

namespace ovra {

class OvraConfigComponentDlg final : public ListPage
{
public:
    explicit OvraConfigComponentDlg(OvraCore& core);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnContextMenu(HWND control, int screenX, int screenY) override;
    bool OnDestroy(HWND window) override;

private:
    struct Row
    {
        std::shared_ptr<PluginRecord> plugin;
        UniqueIcon icon;
    };

    RowLook DescribeRow(std::size_t record) const override;
    void UpdateButtons() override;
    void RescanAndFill();

    // Null without a selection.
    std::shared_ptr<PluginRecord> GetSelectedPlugin() const;
    bool IsEnabled(const PluginRecord& plugin) const;

    void AdjustMenu(HMENU menu, const PluginRecord& plugin) const;
    void Perform(unsigned menuCommand);
    void OpenDialog(const PluginRecord& plugin, const Action& dialog) const;
    void Uninstall(PluginRecord& plugin);

    std::vector<Row> m_rows;
};

} // namespace ovra
