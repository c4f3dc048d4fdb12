/*
 * Takes one address from an edit field and, when the dialog is confirmed, hands it to the session.
 */
#include "Songbook/Window/AddURLDlg.h"

#include "Base/Text.h"
#include "Framework/Messages/OvraFixedString.h"
#include "Framework/Windows/Controls.h"
#include "Songbook/Resource.h"

namespace ovra {

void AddURLDlg::Open(const OvraWindow& owner)
{
    SetDialogId(IDD_ADD_URL);
    SetInstance(owner.GetInstance());
    SetParent(owner.GetHwnd());
    Create(false, true);
}

bool AddURLDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    // One less than the capacity leaves room for the closing NUL.
    SendMessageW(GetItem(IDC_ADDRESS), EM_LIMITTEXT, PathText::kCapacity - 1, 0);
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

bool AddURLDlg::OnOK()
{
    // An address of nothing but blanks adds nothing, yet the dialog still closes.
    if (const std::wstring address{Trim(WindowTextOf(GetItem(IDC_ADDRESS)))}; !address.empty())
        m_session.Add(address);
    return OvraWindow::OnOK();
}

} // namespace ovra
