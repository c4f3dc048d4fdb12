/*
 * Runs the real program with the Lightshow plug-in, drives it through remote messages and mouse
 * clicks, and checks the result in screen pixels and in the settings. SetUp starts the program and
 * finds the visualiser's window, on which the tone test relies for reading the bars and for its
 * click.
 */
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Remote/Remote.h"
#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/OvraApp.h"
#include "Support/Picture.h"
#include "Support/Sound.h"

#include <gtest/gtest.h>

#include <windowsx.h>

namespace ovra::test {
namespace {

const std::wstring kPrefix = L"Ovra.Components.lightshow.Settings.";
constexpr int kBands = 28;
constexpr int kBandOf1kHz = 15;

// The bands whose bars reach above two thirds of the window's height.
std::vector<int> TallBandsOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    // The screenshot takes screen coordinates, while GetClientRect gives the area from 0, 0.
    MapWindowRect(window, nullptr, &client);
    const Picture picture = Screenshot(client);

    std::vector<int> bands;
    for (int band = 0; band < kBands; ++band)
    {
        // Samples a quarter of the way into each band, a third of the way down. At a width of 280,
        // band 15 spans 150 to 160 and is read at 280 * 61 / 112 = 152.
        if (GetRValue(picture.At(picture.width * (4 * band + 1) / (4 * kBands), picture.height / 3)) > 100)
            bands.push_back(band);
    }
    return bands;
}

class Lightshow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app.Start());
        m_window = WaitForWindow(L"Lightshow");
        ASSERT_TRUE(m_window);
    }

    TempFolder m_files;
    OvraApp m_app{{.settings = {{kPrefix + L"Window.visible", L"true"}},
                   .plugins = {{L"Frontpanel", L"Lightshow"}},
                   .extraPlugins = {Remote::Plugin()}}};
    Remote m_remote;
    HWND m_window = nullptr;
};

TEST_F(Lightshow, AToneRaisesOneBarHereAndInTheSkinAndAClickSwitchesTheVisualiser)
{
    // Above the skin's resting line, where the bar of that band comes.
    const HWND player =
        WaitForWindow([&](HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED; });
    // The skin's bands are 336 / 28 = 12 pixels apart, so band 15 begins at 160 + 180 = 340 and is
    // read 4 pixels in.
    const POINT onBar = PointIn(player, 160 + 336 * kBandOf1kHz / kBands + 4, 150);
    const auto skinShowsBar = [&] { return GetRValue(Screenshot().At(onBar.x, onBar.y)) > 200; };
    EXPECT_FALSE(skinShowsBar());

    m_remote.Tell(msg::kLoadFile, WriteTone(m_files / L"tone.wav", {.pitch = 1000, .seconds = 60}).wstring());
    m_remote.Send(msg::kPlay);
    // The whole list is compared, so a second tall bar fails this as much as a missing one.
    EXPECT_TRUE(WaitUntil([&] { return TallBandsOf(m_window) == std::vector{kBandOf1kHz}; }));
    EXPECT_TRUE(WaitUntil(skinShowsBar));

    Click(m_window);
    EXPECT_TRUE(WaitUntil([&] { return m_remote.GetSetting(kPrefix + L"Type") == L"osc"; }));
}

TEST_F(Lightshow, OnlySaveChangesTheOptions)
{
    // Both rounds click the same box. Cancel comes first and must leave the setting true, so that
    // the click in the Save round turns it to false.
    for (const auto& [button, peaks] : {std::pair{L"Cancel", L"true"}, {L"Save", L"false"}})
    {
        m_remote.Post({L"showoptions", ToComponentType(component_type::kVisualisation)});
        const HWND page = WaitForWindow(L"Options");
        ASSERT_TRUE(page);
        Click(FindControl(page, L"Show Peaks"));
        Click(FindControl(page, button));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(page); }));
        EXPECT_EQ(m_remote.GetSetting(kPrefix + L"Peaks"), peaks);
    }
}

} // namespace
} // namespace ovra::test
