/*
 * Runs the tray icon against a fake shell: Notify is passed in as the shell's function and keeps
 * the tooltip and the number of calls in g_taskbar. Both tests set that shared state before they
 * make an icon.
 */
#include "Config/CSystemTray.h"

#include "Resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <optional>

namespace ovra::test {
namespace {

// Stands in for Explorer, which does not tell what it shows.
struct Taskbar
{
    bool running = true;
    int calls = 0;
    std::optional<std::wstring> tooltip; // nothing without an icon
} g_taskbar;

BOOL WINAPI Notify(DWORD request, NOTIFYICONDATAW* data)
{
    ++g_taskbar.calls;
    // An add fails while an icon is shown, and a change or a delete fails while none is.
    if (!g_taskbar.running || g_taskbar.tooltip.has_value() == (request == NIM_ADD))
        return FALSE;
    if (request == NIM_DELETE)
        g_taskbar.tooltip.reset();
    else if (data->uFlags & NIF_TIP)
        g_taskbar.tooltip = data->szTip;
    return TRUE;
}

void StartTaskbar()
{
    g_taskbar = {};
    // Explorer broadcasts this registered message when it has made a taskbar. SendMessageW returns
    // once the window has handled it, so the result can be checked at once.
    SendMessageW(FindWindowW(L"TrayIconClass", nullptr), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
}

CSystemTray MakeIcon()
{
    return {GetModuleHandleW(nullptr), nullptr, WM_APP, IDI_TRAY_STOPPED, L"Ovra", Notify};
}

TEST(SystemTray, TheIconAppearsWithEachNewTaskbarUntilItIsRemoved)
{
    g_taskbar = {.running = false};
    {
        CSystemTray icon = MakeIcon();
        icon.ChangeTooltip(L"Early");
        StartTaskbar();
        EXPECT_EQ(g_taskbar.tooltip, L"Early");
        icon.ChangeTooltip(L"Late");
        StartTaskbar();
        EXPECT_EQ(g_taskbar.tooltip, L"Late");
    }
    EXPECT_FALSE(g_taskbar.tooltip);
}

TEST(SystemTray, TheShellIsCalledOnlyForAChangeAndALongTooltipIsCut)
{
    g_taskbar = {};
    CSystemTray icon = MakeIcon();
    icon.ChangeIcon(IDI_TRAY_PAUSED); // once the icon has been added
    g_taskbar.calls = 0;
    for (int beat = 0; beat < 3; ++beat)
    {
        icon.ChangeIcon(IDI_TRAY_PLAYING);
        icon.ChangeTooltip(std::wstring(300, L'x'));
    }
    // Three equal rounds make two calls, one for the new icon and one for the new tooltip.
    EXPECT_EQ(g_taskbar.calls, 2);
    // szTip holds 128 characters: 124, three dots and the terminator.
    EXPECT_EQ(g_taskbar.tooltip, std::wstring(124, L'x') + L"...");
}

} // namespace
} // namespace ovra::test
