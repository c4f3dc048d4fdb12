// Asks whether a skin that lies outside "Interfaces\" should be copied there and opened, and shows its picture.
#pragma once

#include "Prism/Framework/OvraWindow.h"
#include "SkinFiles/Previews/PreviewCell.h"
#include "SkinFiles/SkinPath.h"

namespace ovra::v4 {

class PrismInstallSkinDlg final : public OvraWindow
{
public:
    using OvraWindow::OvraWindow;

    // Before the dialog is created. False when the skin does not load.
    bool SetSkin(const std::wstring& path);

private:
    bool OnInitDialog() override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    bool OnOK() override;

    bool InstallAndOpen() const;

    SkinPath m_skin;
    std::optional<PreviewCell> m_picture;
};

} // namespace ovra::v4
