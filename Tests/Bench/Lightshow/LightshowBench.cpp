/*
 * Times the oscilloscope's drawing of one frame, then counts the allocations it makes while two
 * canvas sizes take turns. The count comes from the global operator new, replaced below to add to
 * a counter before it calls malloc. The test reads that counter before and after its frames.
 */
#include "Bench/Report.h"
#include "Lightshow/VisualisationOsc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {
std::size_t g_allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++g_allocations;
    return std::malloc(size);
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace ovra::bench {
namespace {

TEST(Lightshow, OscilloscopeWithBlurAndZoom)
{
    VisualisationOsc scope;
    for (float phase = 0; float& sample : scope.GetSamples())
        sample = std::sin(phase += 0.2f);
    std::vector<Pixel> own(192 * 160), skin(300 * 40);
    const auto drawOwn = [&] { scope.Draw({own.data(), 192, 160}); };
    const auto drawBoth = [&] {
        drawOwn();
        scope.Draw({skin.data(), 300, 40});
    };

    ReportAtMost("Lightshow: a frame of 192 x 160 with blur and zoom", BestSeconds(200, drawOwn) * 1000, 0.3, "ms");

    // Draws both sizes once before counting, so that memory taken at first use is left out. The
    // next hundred rounds must then allocate nothing.
    drawBoth();
    const std::size_t before = g_allocations;
    for (int frame = 0; frame < 100; ++frame)
        drawBoth();
    const auto allocations = static_cast<double>(g_allocations - before);
    ReportAtMost("Lightshow: allocations while two sizes alternate", allocations, 0, "");
}

} // namespace
} // namespace ovra::bench
