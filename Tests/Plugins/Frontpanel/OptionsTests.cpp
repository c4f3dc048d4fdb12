/*
 * Works the options page from inside its own modal loop and checks what it does to the window and
 * the stored settings. UsePage starts a timer, opens the page and returns once the given button
 * has closed it; the steps run in between. Settings are read after Stop, when the component has
 * written them.
 */
#include "FrontpanelFixture.h"

#include "Framework/Windows/Geometry.h"

#include <commctrl.h>

namespace ovra::test {
namespace {

// Returns where the bar has settled.
int Slide(HWND page, int id, int position)
{
    const HWND bar = GetDlgItem(page, id);
    // TBM_SETPOS does not notify the page, so the scroll message of a drag is sent by hand; its
    // handler may then move the bar.
    SendMessageW(bar, TBM_SETPOS, TRUE, position);
    SendMessageW(page, WM_HSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(bar));
    return static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0));
}

class FrontpanelOptions : public Frontpanel
{
protected:
    // The page is modal, so the steps run from a timer inside its loop, once that loop has shown it.
    void UsePage(const std::function<void(HWND)>& steps, int button)
    {
        // Static because a timer callback is a plain function and cannot capture. The references
        // held inside stay valid, as Deliver returns only after the modal page has closed.
        static std::function<void(HWND)> s_run;
        s_run = [&](HWND page) {
            steps(page);
            Command(page, button);
        };
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) CALLBACK {
            const HWND page = FindWindowW(nullptr, L"Options");
            if (!IsWindowVisible(page))
                return;
            // Stopped before the steps run, because a step that pumps messages would otherwise let
            // the timer start them again.
            KillTimer(nullptr, id);
            s_run(page);
        });
        Deliver(*component, msg::Dialog::kShowOptions);
    }
};

TEST_F(FrontpanelOptions, TheScaleSnapsToRoundValuesAndOtherwiseStaysPut)
{
    Start();
    UsePage(
        [&](HWND page) {
            // 90 and 310 lie ten away from a full hundred and snap to it; 89 and 117 lie further
            // off and stay. The last case leaves 300, which makes the 200 wide skin 600 wide.
            const std::pair<int, int> cases[] = {{90, 100}, {89, 89}, {29, 29}, {117, 117}, {310, 300}};
            for (const auto& [dragged, settled] : cases)
                EXPECT_EQ(Slide(page, IDC_SCALE, dragged), settled);
            Slide(page, IDC_TRANSPARENCY, 120);
        },
        IDOK);
    EXPECT_TRUE(WaitUntil([&] { return WidthOf(RectOf(window)) == 600; }));
    Stop();
    EXPECT_EQ(Setting(L"Interface.scale"), L"3");
    EXPECT_EQ(Setting(L"Interface.transparency"), L"120");
}

TEST_F(FrontpanelOptions, CancelPutsBackSkinScaleAndTransparency)
{
    Start();
    UsePage(
        [&](HWND page) {
            Slide(page, IDC_SCALE, 200);
            Slide(page, IDC_TRANSPARENCY, 40);
            Open(L"thin");
            EXPECT_TRUE(
                WaitUntil([&] { return TextOf(GetDlgItem(page, IDC_INTERFACE_FILE)).ends_with(L"?thin.psd"); }));
        },
        IDCANCEL);
    EXPECT_TRUE(WaitForSkin(defaultSkin));
    Stop();
    EXPECT_EQ(Setting(L"Interface.scale"), L"1");
    EXPECT_EQ(Setting(L"Interface.transparency"), L"255");
}

} // namespace
} // namespace ovra::test
