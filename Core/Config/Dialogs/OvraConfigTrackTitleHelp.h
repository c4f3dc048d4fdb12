// The window that explains the title format.
#pragma once

#include "Framework/Windows/OvraWindow.h"

namespace ovra {

class OvraConfigTrackTitleHelp final : public OvraWindow
{
public:
    explicit OvraConfigTrackTitleHelp(OvraCoreBase& core);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
};

} // namespace ovra
