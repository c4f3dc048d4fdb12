#include "Host/ModelessWindows.h"

#include "Framework/Windows/OvraWindow.h"

#include <algorithm>

namespace ovra {

void ModelessWindows::Unregister(const OvraWindow* window)
{
    if (const auto place = std::ranges::find(m_windows, window); place != m_windows.end())
        *place = nullptr;
}

void ModelessWindows::EraseRemoved()
{
    std::erase(m_windows, nullptr);
}

bool ModelessWindows::Translate(MSG& message) const
{
    const HWND foreground = GetForegroundWindow();
    for (const bool inForeground : {true, false})
    {
        for (std::size_t index = 0; index < m_windows.size(); ++index)
        {
            OvraWindow* window = m_windows[index];
            const HWND handle = window ? window->GetHwnd() : nullptr;
            if (!handle || (handle == foreground) != inForeground)
                continue;
            if (window->TranslateAccelerator(&message) || IsDialogMessageW(handle, &message))
                return true;
        }
    }
    return false;
}

} // namespace ovra
