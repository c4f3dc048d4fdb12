#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

#include <windowsx.h>

namespace ovra::test {
namespace {

HWND WaitForListOfOne()
{
    const HWND list = FindControlOfClass(WaitForWindow(L" Simple Library"), L"ListBox");
    return WaitUntil([&] { return ListBox_GetCount(list) == 1; }) ? list : nullptr;
}

TEST(Shelf, ANestedPlaylistAppearsPlaysAndSurvivesAnImmediateExit)
{
    const TempFolder music;
    const auto tone = WriteTone(music / L"tone.wav", {.pitch = 660, .seconds = 30});
    OvraApp app{{.settings = {{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}}}};
    const auto stations = OvraApp::DocumentsFolder() / L"Stations";
    WriteBytes(stations / L"Jazz" / L"Late" / L"Night.m3u", tone.string());

    ASSERT_TRUE(app.Start());
    const HWND list = WaitForListOfOne();
    ASSERT_TRUE(list);
    const Recorder recorder;
    DoubleClick(PointIn(list, 60, 8));
    EXPECT_TRUE(recorder.WaitForPitch(660));
    ASSERT_TRUE(app.Quit());

    // From here on only the library's file knows the entry.
    std::filesystem::remove_all(stations);
    ASSERT_TRUE(app.Start() && app.Quit() && app.Start());
    EXPECT_TRUE(WaitForListOfOne());
}

} // namespace
} // namespace ovra::test
