// The "File Types" page: who owns each extension that the program can open, and the optional shell integrations.
#pragma once

#include "Config/Pages/ListPage.h"
#include "Shell/FileAssociation.h"

#include <map>

namespace ovra {

class OvraConfigFileTypeDlg final : public ListPage
{
public:
    explicit OvraConfigFileTypeDlg(OvraCore& core);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;

private:
    RowLook DescribeRow(std::size_t record) const override;
    void UpdateButtons() override;
    void LoadIcons();

    // Null without a selection.
    FileAssociation* GetSelectedType();
    void ToggleSelected();
    void ToggleAll();

    std::vector<FileAssociation> m_types;
    std::map<std::wstring, UniqueIcon> m_icons; // by location
};

} // namespace ovra
