/*
 * Runs a small plug-in, built on the component base class, against a fake host and checks its menu
 * item, its window's saved place and its options page. The host holds the settings and answers
 * messages, so a test can fill in settings, start a plug-in, deliver messages to it and read back
 * what it stored. Variants of the plug-in give their window its size late, as a skin does, and
 * show how a saved place is fitted to the monitor once the size is known. The windows are real
 * ones, and the expected places follow from the work area of the primary monitor.
 */
#include "Base/Encoding.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Geometry.h"
#include "PluginKit/BaseComponent.h"

#include <gtest/gtest.h>

#include <climits>

namespace ovra::test {
namespace {

constexpr int kOptionBox = 10;
constexpr unsigned kMenuUid = 42;
// The plug-in's id "my.kit" appears here as "my_kit"; a key spelled with the dot would not be the
// one the plug-in uses.
const std::wstring kPrefix = L"Ovra.Components.my_kit.Settings.";

// Ticks its box and then presses the given button.
class OptionsPage : public ComponentConfigWindow
{
public:
    using ComponentConfigWindow::ComponentConfigWindow;

    // The button press is posted, not sent, so it is handled only after this method has returned
    // and the box is ticked. It closes the dialog without a user.
    void LoadSettings() override
    {
        SetChecked(kOptionBox, true);
        PostMessageW(m_hwnd, WM_COMMAND, button, 0);
    }
    void SaveSettings() override { m_config.SetBool(L"Option", IsChecked(kOptionBox)); }

    // Static because the plug-in makes the page itself and a test has no other way to reach it.
    // The value outlives a test, so set it before the options are shown.
    static inline int button = IDOK;
};

class Plugin : public BaseComponent
{
public:
    explicit Plugin(FakeHost& host) : Plugin(host, true) {}
    OvraWindow& Window() const { return *m_mainWindow; }

protected:
    // A derived plug-in starts itself, once it is whole.
    Plugin(FakeHost& host, bool start) : BaseComponent(&host, {L"my.kit", L"Kit", L""})
    {
        // While this constructor runs, virtual calls reach only Plugin's own overrides. A derived
        // class therefore passes false and calls StartComponent from its own constructor, where
        // its CompleteInit is in effect.
        if (start)
            StartComponent(*this);
    }

private:
    void CreateWindows() override
    {
        m_optionsWindow = std::make_unique<OptionsPage>(GetCore(), m_config);
        m_mainWindow = std::make_unique<OvraWindow>(GetCore());
        m_mainWindow->SetInstance(m_instance);
        m_mainWindow->SetDialogId(kOptionsDialog);
        m_mainWindow->Create(false, false);
    }
    void AddMenuItems() override { m_menuUid = AddMenuItem(L"Kit", 0); }
};

TEST(Component, ItsMenuItemTogglesTheWindowAndGoesAtShutdown)
{
    FakeHost host;
    bool checked = false;
    host.On(msg::AddMenuItem::kAction, [](auto& message) { message.Answer(msg::AddMenuItem::kId, kMenuUid); });
    host.On(msg::CheckMenuItem::kAction,
            [&](auto& message) { checked = *message.FindParameter(msg::CheckMenuItem::kChecked); });
    Plugin plugin{host};
    const auto choose = [&](unsigned uid) { Deliver(plugin, msg::kTriggerMenuItem, msg::kTriggerMenuItem.value(uid)); };

    // A uid that is not the plug-in's own must leave the window alone.
    choose(kMenuUid + 1);
    EXPECT_FALSE(plugin.Window().IsVisible());
    choose(kMenuUid);
    EXPECT_TRUE(plugin.Window().IsVisible() && checked);
    choose(kMenuUid);
    EXPECT_FALSE(plugin.Window().IsVisible() || checked);

    Deliver(plugin, msg::kKill);
    EXPECT_EQ(host.Count(msg::kRemoveMenuItem), 1);
    EXPECT_TRUE(host.ModelessWindows().empty());
}

TEST(Component, SavingAMinimisedWindowStoresItsNormalPlaceAndLeavesItMinimised)
{
    FakeHost host;
    {
        // The block ends this plug-in before the next one starts; only the settings in the host
        // carry over.
        Plugin plugin{host};
        // The normal place has to be set before minimising, as it is what the save must find
        // behind the minimised window.
        MoveWindow(plugin.Window().GetHwnd(), 300, 200, 400, 250, TRUE);
        Deliver(plugin, msg::kShow);
        plugin.Window().Show(SW_MINIMIZE);
        Deliver(plugin, msg::kForceSettingsSave);
        EXPECT_TRUE(IsIconic(plugin.Window().GetHwnd()));
    }
    EXPECT_EQ(host.GetSetting(kPrefix + L"Window.state"), L"1");

    // The saved state is overwritten so that the second window opens in its normal state, since
    // the frame of a minimised window does not show its normal place.
    host.SetSetting(kPrefix + L"Window.state", L"0");
    const Plugin restarted{host};
    const RECT frame = WindowRectOf(restarted.Window().GetHwnd());
    EXPECT_TRUE(restarted.Window().IsVisible());
    EXPECT_EQ(std::tuple(frame.left, frame.top, WidthOf(frame), HeightOf(frame)), std::tuple(300, 200, 400, 250));
}

// As a skinned window, which has its size only once its skin has been read, after the settings.
class SkinnedPlugin : public Plugin
{
public:
    explicit SkinnedPlugin(FakeHost& host) : Plugin(host, false) { StartComponent(*this); }

private:
    void CompleteInit() override
    {
        LoadWindowState();
        // The size is set without moving the window and before Show, so that the window can be
        // fitted by its real size: a saved x of 5000 ends as the right edge less 400.
        SetWindowPos(Window().GetHwnd(), nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Show(m_windowState.visible);
    }
};

// One whose skin could not be read at first shows with no size; it is fitted once a skin gives it one.
class LateSkinnedPlugin : public Plugin
{
public:
    explicit LateSkinnedPlugin(FakeHost& host) : Plugin(host, false) { StartComponent(*this); }

private:
    void CompleteInit() override
    {
        // Without a frame, as a skinned window, so that it can have no size at all.
        SetWindowLongPtrW(Window().GetHwnd(), GWL_STYLE, WS_POPUP);
        LoadWindowState();
        // SWP_FRAMECHANGED makes Windows apply the style set above; until then the old frame would
        // still count.
        SetWindowPos(Window().GetHwnd(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Show(m_windowState.visible);
        // From here the window has a size to fit. The first Show had none, so a fit made then and
        // not repeated would leave the window's corner at the edge of the work area and the rest
        // beyond it.
        SetWindowPos(Window().GetHwnd(), nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Show(m_windowState.visible);
    }
};

TEST(Component, AWindowWithoutItsSizeIsFittedWhenItFirstHasOne)
{
    const RECT area = PrimaryWorkArea();
    FakeHost host;
    host.SetSetting(kPrefix + L"Window.visible", L"true");
    host.SetSetting(kPrefix + L"Window.x", L"5000");
    host.SetSetting(kPrefix + L"Window.y", L"3000");
    // The temporary plug-in lives until the end of this statement, so its window still exists when
    // the frame is read.
    const RECT frame = WindowRectOf(LateSkinnedPlugin{host}.Window().GetHwnd());
    const RECT expected{area.right - 400, area.bottom - 250, area.right, area.bottom};
    EXPECT_TRUE(EqualRect(&frame, &expected))
        << frame.left << "," << frame.top << " to " << frame.right << "," << frame.bottom;
}

// Without a stored size, the window is a skinned one of 400 x 250.
TEST(Component, AWindowSavedOffEveryMonitorComesBackOntoTheNearestAndIsCutToIt)
{
    const RECT area = PrimaryWorkArea();
    const std::wstring limit = std::to_wstring(INT_MAX);
    struct Case
    {
        std::wstring x, y, width, height;
        RECT expected;
    };
    // INT_MAX and -2147483648 are the ends of the int range, where adding a width to the position,
    // or taking a difference, can overflow. A height of 99999999 is cut to the work area, which
    // moves nothing as the window already starts at its top. Places that fit, such as 30, 40, must
    // come back unchanged.
    const Case cases[] = {
        {L"5000", L"3000", L"400", L"250", {area.right - 400, area.bottom - 250, area.right, area.bottom}},
        {limit, limit, L"400", L"250", {area.right - 400, area.bottom - 250, area.right, area.bottom}},
        {L"-5000", L"-2147483648", L"400", L"250", {area.left, area.top, area.left + 400, area.top + 250}},
        {L"100", std::to_wstring(area.top), L"400", L"99999999", {100, area.top, 500, area.bottom}},
        {L"30", L"40", L"400", L"250", {30, 40, 430, 290}},
        {L"5000", L"3000", L"", L"", {area.right - 400, area.bottom - 250, area.right, area.bottom}},
        {L"-5000", L"40", L"", L"", {area.left, 40, area.left + 400, 290}},
        {L"30", L"40", L"", L"", {30, 40, 430, 290}},
    };
    for (const Case& saved : cases)
    {
        // A fresh host for each case keeps the settings of one from reaching the next.
        FakeHost host;
        host.SetSetting(kPrefix + L"Window.visible", L"true");
        host.SetSetting(kPrefix + L"Window.x", saved.x);
        host.SetSetting(kPrefix + L"Window.y", saved.y);
        host.SetSetting(kPrefix + L"Window.width", saved.width);
        host.SetSetting(kPrefix + L"Window.height", saved.height);
        const RECT frame = saved.width.empty() ? WindowRectOf(SkinnedPlugin{host}.Window().GetHwnd())
                                               : WindowRectOf(Plugin{host}.Window().GetHwnd());
        EXPECT_TRUE(EqualRect(&frame, &saved.expected))
            << WideToUtf8(saved.x + L"," + saved.y + L" " + saved.width) << ": " << frame.left << "," << frame.top
            << " to " << frame.right << "," << frame.bottom;
    }
}

TEST(Component, OnlyOkWritesTheOptions)
{
    FakeHost host;
    Plugin plugin{host};

    // Cancel goes first, while nothing is stored: the page ticks the box both times, so an option
    // written here would show as "true".
    OptionsPage::button = IDCANCEL;
    Deliver(plugin, msg::Dialog::kShowOptions);
    EXPECT_EQ(host.GetSetting(kPrefix + L"Option"), L"");

    OptionsPage::button = IDOK;
    Deliver(plugin, msg::Dialog::kShowOptions);
    // The stored option is looked at only after the shutdown, so it must survive that too.
    Deliver(plugin, msg::kKill);
    EXPECT_EQ(host.GetSetting(kPrefix + L"Option"), L"true");
}

} // namespace
} // namespace ovra::test
