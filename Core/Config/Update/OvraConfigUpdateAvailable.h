// Announces a newer build, with its changes and a button that opens its page in the browser.
#pragma once

#include "Framework/Windows/OvraWindow.h"

namespace ovra {

struct AvailableUpdate
{
    std::wstring version;
    std::wstring link;
    std::wstring changes; // one to a line
};

// The link comes from the network, and the shell would as readily run a program.
bool IsWebAddress(std::wstring_view link);

class OvraConfigUpdateAvailable final : public OvraWindow
{
public:
    OvraConfigUpdateAvailable(OvraCoreBase& core, AvailableUpdate update);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;

private:
    AvailableUpdate m_update;
    UniqueFont m_font;
};

} // namespace ovra
