/*
 * Runs the visualisation component directly against a fake host, taking just its resources from
 * the DLL. Requests are delivered as an interface plug-in would send them, with a pixel buffer
 * owned by the caller and a flag that tells whether it was answered. The host supplies no samples,
 * so the expected picture is the flat line of silence, one red pixel for each column.
 */
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Lightshow/BasicGlance.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ovra::test {
namespace {

namespace Vis = msg::GetVisData;

constexpr Pixel kRed = MakePixel(255, 0, 0);

class Lightshow : public testing::Test
{
protected:
    Lightshow() { StartComponent(m_component, m_resources.get()); }

    // Whether the request was answered. Like the skin's area, the caller keeps its picture between requests.
    bool RequestInto(std::vector<Pixel>& pixels, int width, int height)
    {
        // Resizing to the same size keeps the old pixels, so a repeated request finds the picture
        // it left behind.
        pixels.resize(width * height);
        bool updated = false;
        Deliver(m_component, Vis::kAction, Vis::kPixels(reinterpret_cast<RGBQUAD*>(pixels.data())), Vis::kWidth(width),
                Vis::kHeight(height), Vis::kBaseColor(RGBQUAD{.rgbRed = 255}), Vis::kWasUpdated(updated));
        return updated;
    }

    // The number of pixels drawn in red, or -1 when the request was not answered.
    int RequestPicture(int width, int height)
    {
        std::vector<Pixel> pixels;
        return RequestInto(pixels, width, height) ? static_cast<int>(std::ranges::count(pixels, kRed)) : -1;
    }

    void WaitForTheFirstTick()
    {
        // Asking the host for samples is the visible sign of a tick. A failed assertion here
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(WaitUntil([&] { return m_host.Count(msg::Samples::kGetOscilloscope) > 0; }));
    }

    std::wstring Setting(const std::wstring& name) { return m_component.GetConfig().GetValue(name); }
    HWND Window() const { return m_host.ModelessWindows().at(0)->GetHwnd(); }

    // The order of these three matters: the component uses the host and the module's resources,
    // and being declared last it is destroyed first.
    const UniqueModule m_resources{LoadLibraryW(L"Plugins\\Lightshow.dll")};
    FakeHost m_host;
    BasicGlance m_component{&m_host};
};

TEST_F(Lightshow, DrawsForOthersWhileHiddenUntilItIsKilled)
{
    Deliver(m_component, msg::kAlternateVis);
    EXPECT_EQ(Setting(L"Type"), L"osc");
    WaitForTheFirstTick();

    EXPECT_EQ(RequestPicture(50, 20), 50) << "silence is a flat line";
    // A single row is too low to draw in, so the request goes unanswered and the helper returns
    // -1.
    EXPECT_EQ(RequestPicture(50, 1), -1);

    Deliver(m_component, msg::kKill);
    EXPECT_EQ(RequestPicture(50, 20), -1);
}

// Interface plug-ins take a request that nobody answers for a missing visualisation.
TEST_F(Lightshow, AnswersEveryRequestWhileThePlayerIsStopped)
{
    Deliver(m_component, msg::kAlternateVis);
    WaitForTheFirstTick();
    std::vector<Pixel> pixels;
    // Two requests let the picture come to rest before it is kept for comparison.
    for (int settling = 0; settling < 2; ++settling)
        ASSERT_TRUE(RequestInto(pixels, 50, 20));
    const std::vector<Pixel> settled = pixels;
    ASSERT_EQ(std::ranges::count(settled, kRed), 50) << "silence is a flat line";

    for (int request = 0; request < 2; ++request)
    {
        // The picture no longer changes, yet the request still has to be reported as answered.
        EXPECT_TRUE(RequestInto(pixels, 50, 20)) << "request " << request << " after the picture settled";
        EXPECT_EQ(pixels, settled);
    }
}

TEST_F(Lightshow, NamesItsSizeOnlyWhenAskedForBothSides)
{
    int width = 0, height = 0;
    // With one side missing from the request, the width that was passed stays 0 as well.
    Deliver(m_component, msg::kGetVisDataSize, Vis::kWidth(width));
    EXPECT_EQ(width, 0);
    Deliver(m_component, msg::kGetVisDataSize, Vis::kWidth(width), Vis::kHeight(height));
    EXPECT_EQ(std::pair(width, height), std::pair(192, 160));
}

TEST_F(Lightshow, ADoubleClickTogglesTheTitleAndClosingOnlyHides)
{
    Deliver(m_component, msg::kShow);
    // The title is on at first, so the first double click removes it and the second brings it
    // back.
    for (const bool title : {false, true})
    {
        // Two releases of the button in quick succession count as a double click. The next round
        // follows at once, so its first release must begin a new pair and not extend the old one.
        SendMessageW(Window(), WM_LBUTTONUP, 0, 0);
        SendMessageW(Window(), WM_LBUTTONUP, 0, 0);
        EXPECT_EQ((GetWindowLongPtrW(Window(), GWL_STYLE) & WS_BORDER) != 0, title);
        EXPECT_EQ(Setting(L"WindowTitle"), BoolText(title));
    }

    // Both ways of closing merely hide the window. The toggle at the end shows it again, which the
    // next round relies on.
    for (const auto& [message, wParam] : {std::pair{WM_CLOSE, 0}, {WM_COMMAND, IDCANCEL}})
    {
        SendMessageW(Window(), message, wParam, 0);
        EXPECT_FALSE(IsWindowVisible(Window()));
        Deliver(m_component, msg::kToggleShowHide);
        EXPECT_TRUE(IsWindowVisible(Window()));
    }
}

} // namespace
} // namespace ovra::test
