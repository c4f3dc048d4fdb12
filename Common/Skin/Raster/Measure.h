// What can be read off a picture's pixels.
#pragma once

#include "Skin/Raster/GUIPicture.h"
#include "Skin/Raster/GUIRect.h"

namespace ovra {

// `bounds`, grown to hold every pixel of `area` that is not wholly transparent. The right and bottom edges of `bounds`
// and of the result are inside.
GUIRect IncludeOpaquePixels(GUIRect bounds, std::span<const Pixel> pixels, int width, const GUIRect& area);

// The first of the corners and the centre that is not transparent, or else the top-left pixel. Not for an empty
// picture.
Pixel FindBaseColour(const GUIPicture& picture);

} // namespace ovra
