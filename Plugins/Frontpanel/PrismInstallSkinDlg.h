// Shows a skin that was opened from outside the skin folder, and offers to copy it there and open it.
#pragma once

#include "Framework/Windows/OvraWindow.h"
#include "SkinFiles/Previews/PreviewCell.h"
#include "SkinFiles/SkinPath.h"

#include <optional>

namespace ovra {

class PrismInstallSkinDlg : public OvraWindow
{
public:
    using OvraWindow::OvraWindow;

    // False when the skin does not load; the dialog is then not to be created.
    bool Prepare(const std::wstring& path);

private:
    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    bool OnOK() override;

    bool InstallAndOpen() const;

    SkinPath m_skin;
    std::optional<PreviewCell> m_picture;
};

} // namespace ovra
