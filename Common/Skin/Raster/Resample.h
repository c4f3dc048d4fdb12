// Smooth scaling of photographs. GDI's own modes drop pixels, or smooth differently from one system to the next.
#pragma once

#include "Skin/Raster/Pixel.h"

#include <span>
#include <vector>

namespace ovra {

// Scales a picture of `sourceWidth` pixels a row to `width` x `height` opaque pixels; its alpha is ignored. Where it
// shrinks, a pixel is the average of all that it covers; where it grows, neighbours are interpolated. No size may be 0.
std::vector<Pixel> Resample(std::span<const Pixel> source, int sourceWidth, int width, int height);

} // namespace ovra
