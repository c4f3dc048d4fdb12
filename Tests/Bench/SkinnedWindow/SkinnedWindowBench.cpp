// What the default skin costs in a real window: loading it from its pack, and a frame in which nothing happens.
#include "Base/Path.h"
#include "Bench/Report.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "PluginKit/Skinned/OvraWindowSkinned.h"
#include "Support/Process.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

class Window : public OvraWindowSkinned
{
public:
    explicit Window(OvraCoreBase* core) : OvraWindowSkinned(core, kMainInterfaceComponent)
    {
        SetInstance(GetModuleHandleW(nullptr));
        CreateWithClass({.className = L"SkinnedBench", .style = WS_POPUP, .show = true});
        AttachSkin();
        CreateTooltips();
    }
    // Closed here, while the overrides below still apply; in the base's destructor virtual calls
    // no longer reach them.
    ~Window() override { Close(); }

    // Advances the window by fixed steps instead of the clock, so a run has exactly as many frames
    // as asked for.
    void RunFrames(int count)
    {
        for (; count > 0; --count)
        {
            UpdateFrame(kSkinFrameStep);
            Tick(kSkinFrameStep);
        }
    }

private:
    bool AcceptsInterface(const ReadPSD&) const override { return true; }
    std::wstring GetFallbackInterface() const override { return L"Interfaces\\Default.zip?default.psd"; }
};

TEST(SkinnedWindow, DefaultSkin)
{
    test::FakeHost host;
    // The answer has to stand before the window is constructed with this host, and the host,
    // declared first, outlives it.
    host.Answer(msg::kGetDocumentsDir, PathText{AsFolder(test::BuildFolder().native())});
    Window window{&host};

    const double load = bench::BestSeconds(10, [&] { window.LoadInterface(L"", {}); });
    // Ends the test when nothing was loaded, since an idle frame without a skin would give a
    // meaningless time.
    ASSERT_NE(window.GetInterfaceName(), L"");
    bench::Report("Skinned window: load the default pack, fonts and first frame included", load * 1e3, "ms");

    constexpr int kFrames = 400;
    const double idle = bench::BestSeconds(5, [&] { window.RunFrames(kFrames); });
    // The 400 frames are timed together: 0.002 s for a run gives 5 µs a frame.
    bench::Report("Skinned window: a frame in which nothing changes", idle / kFrames * 1e6, "µs");
}

} // namespace
} // namespace ovra
