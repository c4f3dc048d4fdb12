/*
 * Loads the plug-in into a fake version 4 host and tests it from outside, through host messages,
 * menu items and its window. The fixture answers requests for samples with a step, so the expected
 * drawing is known in advance. Settings live in the host's map: tests fill it before Load and read
 * it after a save or an unload.
 */
#include "Glance/Resource.h"
#include "HostV4/HostV4.h"
#include "Prism/Framework/HostWords.h"
#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/Picture.h"

#include <gtest/gtest.h>

namespace ovra::v4::test {
namespace {

using namespace ovra::test;

constexpr char kMenuText[] = "Show &Visualisation";
const std::string kPrefix = "Ovra.Components.rozuviruv.Settings.";

class Glance : public testing::Test
{
protected:
    // A step: the first half of the samples is at the top, the second at the bottom.
    Glance()
    {
        m_host.On(word::kGetOscBuffer, [](const ComponentMessage& message) {
            float* samples = message.FindParameter(word::kGetOscBuffer.value);
            const int count = *message.FindParameter(word::kNumValues);
            // The inner call fills the first half with -1 and returns where it stopped; the outer
            // one goes on from there with 1. An odd count would leave the last sample untouched.
            std::fill_n(std::fill_n(samples, count / 2, -1.0f), count / 2, 1.0f);
        });
        m_host.settings[kPrefix + "Scope"] = "line";
    }

    HWND Window() const { return m_host.modelessWindows.at(0)->GetHwnd(); }

    HostV4 m_host;
};

TEST_F(Glance, DrawsAllItsSamplesIntoAnotherComponentsPicture)
{
    ASSERT_TRUE(m_host.Load(L"Glance"));
    PumpFor(100ms); // its first tick reads the settings
    EXPECT_EQ(m_host.Count(word::kGetOscBuffer), 0) << "a hidden window fetches nothing";

    using namespace word::VisData;
    RGBQUAD pixels[3][4]{};
    bool updated = false;
    // The buffer is kept between requests, and asking goes on until the answer is drawn in the
    // caller's red of 200 and no longer in an earlier colour.
    ASSERT_TRUE(WaitUntil([&] {
        m_host.Send(kGet, kPixels(pixels[0][0]), kWidth(4), kHeight(3), kBaseColor(RGBQUAD{.rgbRed = 200}),
                    kWasUpdated(updated));
        return updated && pixels[0][0].rgbRed == 200;
    }));

    std::string picture;
    for (const auto& row : pixels)
        for (const RGBQUAD& pixel : row)
            picture += pixel.rgbReserved == 255 ? '#' : '.';
    // The first two columns hold -1 and lie at the top, the last two hold 1 and lie at the bottom.
    // The second column also carries the upright line that joins the two levels.
    EXPECT_EQ(picture, "##.."
                       ".#.."
                       ".###");
}

TEST_F(Glance, KeepsARandomColourForTwoHundredDraws)
{
    m_host.settings[kPrefix + "RandomColor"] = "true";
    ASSERT_TRUE(m_host.Load(L"Glance"));

    using namespace word::VisData;
    RGBQUAD pixel{};
    int draws = 0;
    // Counts up to and including the first draw whose red is no longer 255: 200 draws keep the
    // first colour and the next one changes it, which gives 201. The limit of 1000 ends the loop
    // if the colour never changes.
    do
        m_host.Send(kGet, kPixels(pixel), kWidth(1), kHeight(1), kBaseColor(RGBQUAD{}), kWasUpdated(false));
    while (++draws < 1000 && pixel.rgbRed == 255);
    EXPECT_EQ(draws, 201);
}

TEST_F(Glance, ItsWindowShowsTheScopeAndSurvivesEscapeASecondInitAndARestart)
{
    ASSERT_TRUE(m_host.Load(L"Glance"));
    m_host.ChooseMenuItem(kMenuText);
    MoveWindow(Window(), 200, 150, 300, 260, TRUE);
    EXPECT_TRUE(WaitUntil([&] {
        // Around the middle of the picture there is only black, and the step's upright line.
        const POINT middle = CentreOf(Window());
        const Picture picture = Screenshot({middle.x - 50, middle.y - 50, middle.x + 50, middle.y + 50});
        // The square holds 100 x 100 = 10,000 pixels. An upright line one pixel wide takes 100 of
        // them, which leaves ample black for the first condition.
        return picture.Count(RGB(0, 0, 0)) > 9'000 && picture.Count(RGB(255, 255, 255), 160) >= 100;
    }));

    PressKeys("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !m_host.FindMenuItem(kMenuText)->checked; }));
    // Shown again after Escape, because the restart below expects the window to come back visible.
    m_host.ChooseMenuItem(kMenuText);

    // A second init must not add a second menu item.
    m_host.Send({word::kInit.word, kToComponents});
    EXPECT_EQ(std::ranges::count(m_host.menu, kMenuText, &HostV4::MenuItem::text), 1);
    m_host.UnloadAll();
    EXPECT_FALSE(m_host.FindMenuItem(kMenuText));
    EXPECT_TRUE(m_host.modelessWindows.empty());

    ASSERT_TRUE(m_host.Load(L"Glance"));
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(RectOf(Window()).left, 200);
}

TEST_F(Glance, SavingItsStateLeavesAHiddenMaximisedWindowHidden)
{
    ASSERT_TRUE(m_host.Load(L"Glance"));
    MoveWindow(Window(), 200, 150, 300, 260, TRUE);
    // Closing hides the window while it is still maximised. Saving must then store the normal
    // width of 300, not the screen's, and must not show the window in order to find it out.
    ShowWindow(Window(), SW_SHOWMAXIMIZED);
    SendMessageW(Window(), WM_CLOSE, 0, 0);

    m_host.Send(word::kForceSettingsSave);
    EXPECT_FALSE(IsWindowVisible(Window()));
    EXPECT_EQ(m_host.settings[kPrefix + "Window.visible"], "false");
    EXPECT_EQ(m_host.settings[kPrefix + "Window.width"], "300");
}

TEST_F(Glance, EndsTheProgramOnlyWhenTheSessionReallyEnds)
{
    ASSERT_TRUE(m_host.Load(L"Glance"));
    // Windows passes FALSE here when the end of the session was called off.
    SendMessageW(Window(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(m_host.Count(word::kKill), 0);
    SendMessageW(Window(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(m_host.Count(word::kKill), 1);
}

TEST_F(Glance, ADraggedWindowSnapsToTheScreensEdges)
{
    ASSERT_TRUE(m_host.Load(L"Glance"));
    MoveWindow(Window(), 200, 200, 300, 260, TRUE);
    // The cursor starts on the window's upper left corner, so the corner follows it exactly during
    // the drag.
    SetCursorPos(200, 200);
    SendMessageW(Window(), WM_ENTERSIZEMOVE, 0, 0);

    RECT proposed = RectOf(Window());
    // This proposes a left edge at 7 and a bottom edge 11 above the screen's. Seven is near enough
    // to snap to 0, eleven is not. The rectangle passed in still has its left edge at 200, so the
    // result has to come from the cursor.
    SetCursorPos(7, GetSystemMetrics(SM_CYSCREEN) - 260 - 11);
    SendMessageW(Window(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.left, 0);
    EXPECT_EQ(proposed.bottom, GetSystemMetrics(SM_CYSCREEN) - 11);
}

TEST_F(Glance, SavedOptionsSurviveAKillThatArrivesWhileThePageIsOpen)
{
    ASSERT_TRUE(m_host.Load(L"Glance"));
    m_host.WithOptions([](HWND page) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_ZOOM)));
        // BM_CLICK notifies the page as a real click does, which is what enables the zoom box.
        SendDlgItemMessageW(page, IDC_BLUR, BM_CLICK, 0, 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_ZOOM)));
        SendMessageW(page, WM_COMMAND, IDOK, 0);
    });
    m_host.WithOptions([&](HWND page) {
        // Changes the mark without OK being pressed, so the value saved by the first page has to
        // survive.
        CheckDlgButton(page, IDC_BLUR, BST_UNCHECKED);
        // The kill arrives inside the page's modal loop, before WithOptions has returned.
        m_host.Send({word::kKill.word, kToComponents});
    });
    m_host.UnloadAll();

    EXPECT_EQ(m_host.settings[kPrefix + "MotionBlur"], "true");
    EXPECT_EQ(m_host.settings[kPrefix + "BlurAmount"], "20");
}

} // namespace
} // namespace ovra::v4::test
