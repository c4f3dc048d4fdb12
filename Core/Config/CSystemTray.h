// One icon in the taskbar's notification area, for as long as this object lives. It comes back when Explorer is
// started again, and turns up late when there was no taskbar yet. The first addition waits for the taskbar to make
// the icon, so it runs beside the caller; whatever comes next waits for it.
#pragma once

#include "Base/Handles.h"

#include <shellapi.h>

#include <future>
#include <string_view>

namespace ovra {

class CSystemTray
{
public:
    using Shell = decltype(&Shell_NotifyIconW);

    // The owner receives the callback message, with the mouse message in its lParam.
    CSystemTray(HINSTANCE instance, HWND owner, UINT callbackMessage, int iconId, std::wstring_view tooltip,
                Shell shell = Shell_NotifyIconW);
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;
    ~CSystemTray();

    // Neither calls the shell unless something changes. A tooltip that is too long is cut and ends in "...".
    void ChangeIcon(int iconId);
    void ChangeTooltip(std::wstring_view tooltip);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Add();
    bool TryAdd(NOTIFYICONDATAW& data) const;
    void FinishAdding();
    void Modify(UINT what);

    Shell m_shell;
    HINSTANCE m_instance;
    NOTIFYICONDATAW m_iconData;
    int m_iconId = 0;
    UniqueIcon m_icon;
    bool m_added = false;
    std::future<bool> m_adding;   // the first addition, while it is under way
    UniqueWindow m_messageWindow; // top-level, or it would miss the taskbar's broadcast
};

} // namespace ovra
