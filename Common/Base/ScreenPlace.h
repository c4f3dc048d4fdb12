// Where a window that was saved in an earlier run goes now, when the monitors may have changed since: a second
// monitor may be gone, and a damaged file may hold any number. Plain values, so that the rule needs no desktop.
#pragma once

#include <span>

namespace ovra {

// In screen pixels.
struct ScreenFrame
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenFrame&, const ScreenFrame&) = default;
};

// A frame that overlaps a work area keeps its place; one that overlaps none comes back into the nearest one. Either way
// a width or height larger than that monitor's work area is cut to it. Without work areas the frame stays as it is.
ScreenFrame FitOntoWorkAreas(const ScreenFrame& saved, std::span<const ScreenFrame> workAreas);

} // namespace ovra
