#include "Config/TrayClicks.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"

namespace ovra {

void TrayClicks::OnRelease()
{
    if (++m_count == 1)
        m_window.SetTimer(kTimer, GetDoubleClickTime());
    else
        Resolve();
}

void TrayClicks::Resolve()
{
    m_window.KillTimer(kTimer);
    const int count = std::exchange(m_count, 0);
    if (count == 1)
        OnSingleClick();
    else if (count > 1)
        m_window.GetHost().Send(msg::kToggleMinimizeRestore);
}

void TrayClicks::OnSingleClick() const
{
    const HostClient& host = m_window.GetHost();
    const bool control = GetAsyncKeyState(VK_CONTROL) < 0;
    const bool shift = GetAsyncKeyState(VK_SHIFT) < 0;
    if (control)
        host.Send(shift ? msg::kNextRandom : msg::kNext);
    else if (shift)
        host.Send(msg::kPrev);
    else
        host.Send(msg::kPause);
}

} // namespace ovra
