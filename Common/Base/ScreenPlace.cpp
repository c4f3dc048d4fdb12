#include "Base/ScreenPlace.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ovra {
namespace {

// Wide enough for a corner plus an extent, both of which may be near the limits of int.
struct Span
{
    std::int64_t first;
    std::int64_t last; // one past

    static Span Across(const ScreenFrame& frame) { return {frame.x, std::int64_t{frame.x} + frame.width}; }
    static Span Down(const ScreenFrame& frame) { return {frame.y, std::int64_t{frame.y} + frame.height}; }
};

std::int64_t Overlap(Span a, Span b)
{
    return std::max<std::int64_t>(0, std::min(a.last, b.last) - std::max(a.first, b.first));
}

std::int64_t Gap(Span a, Span b)
{
    return std::max<std::int64_t>({0, b.first - a.last, a.first - b.last});
}

// The overlap's area would not fit 64 bits for the largest frames, so it is compared as a floating-point number.
double SharedArea(const ScreenFrame& frame, const ScreenFrame& area)
{
    return static_cast<double>(Overlap(Span::Across(frame), Span::Across(area))) *
           static_cast<double>(Overlap(Span::Down(frame), Span::Down(area)));
}

double DistanceSquared(const ScreenFrame& frame, const ScreenFrame& area)
{
    const auto across = static_cast<double>(Gap(Span::Across(frame), Span::Across(area)));
    const auto down = static_cast<double>(Gap(Span::Down(frame), Span::Down(area)));
    return across * across + down * down;
}

bool IsOnAny(const ScreenFrame& frame, std::span<const ScreenFrame> workAreas)
{
    return std::ranges::any_of(workAreas, [&](const ScreenFrame& area) { return SharedArea(frame, area) > 0; });
}

// The work area that holds most of the frame, or the nearest when none holds any of it; the first of equals.
const ScreenFrame& HomeOf(const ScreenFrame& frame, std::span<const ScreenFrame> workAreas)
{
    const ScreenFrame* home = &workAreas.front();
    for (const ScreenFrame& area : workAreas)
    {
        if (SharedArea(frame, area) > SharedArea(frame, *home))
            home = &area;
    }
    if (SharedArea(frame, *home) > 0)
        return *home;
    for (const ScreenFrame& area : workAreas)
    {
        if (DistanceSquared(frame, area) < DistanceSquared(frame, *home))
            home = &area;
    }
    return *home;
}

ScreenFrame CutTo(ScreenFrame frame, const ScreenFrame& area)
{
    frame.width = std::min(frame.width, area.width);
    frame.height = std::min(frame.height, area.height);
    return frame;
}

} // namespace

ScreenFrame FitOntoWorkAreas(const ScreenFrame& saved, std::span<const ScreenFrame> given)
{
    std::vector<ScreenFrame> workAreas{given.begin(), given.end()};
    std::erase_if(workAreas, [](const ScreenFrame& area) { return area.width <= 0 || area.height <= 0; });
    if (workAreas.empty())
        return saved;
    const ScreenFrame cut = CutTo(saved, HomeOf(saved, workAreas));
    if (IsOnAny(cut, workAreas))
        return cut;

    // Cutting may have taken it off every monitor, so the nearest is looked for again.
    const ScreenFrame& area = HomeOf(cut, workAreas);
    ScreenFrame moved = CutTo(cut, area);
    moved.x = std::clamp(moved.x, area.x, area.x + area.width - moved.width);
    moved.y = std::clamp(moved.y, area.y, area.y + area.height - moved.height);
    return moved;
}

} // namespace ovra
