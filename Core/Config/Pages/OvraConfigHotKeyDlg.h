// The "Global Hot Keys" page. It is either browsing, with the four ordinary buttons, or assigning, with the hot-key
// control and its two buttons in their place.
#pragma once

#include "Config/Pages/ListPage.h"
#include "Host/HotKey.h"

namespace ovra {

class OvraConfigHotKeyDlg final : public ListPage
{
public:
    explicit OvraConfigHotKeyDlg(OvraCore& core);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnAppCommand(HWND window, int command, UINT device, UINT keys) override;
    bool OnDestroy(HWND window) override;

private:
    RowLook DescribeRow(std::size_t record) const override;
    void UpdateButtons() override;

    // Null without a selection.
    HotKey* GetSelectedKey() const;
    void OnListNotification(int code);
    void OnButton(int id, HotKey& key);

    // Null ends the assignment.
    void SetAssigning(HotKey* key);
    void AssignChosenKeys();

    HotKey* m_assigning = nullptr; // the core's
    UniqueIcon m_keyIcon;
    UniqueIcon m_failedIcon;
};

} // namespace ovra
