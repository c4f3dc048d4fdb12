// The modeless dialog that adds a stream's address to the playlist.
#pragma once

#include "Framework/Windows/OvraWindow.h"
#include "Songbook/Session/PlaylistSession.h"

namespace ovra {

class AddURLDlg : public OvraWindow
{
public:
    AddURLDlg(OvraCoreBase* core, PlaylistSession& session) : OvraWindow(core), m_session(session) {}

    void Open(const OvraWindow& owner);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    PlaylistSession& m_session;
};

} // namespace ovra
