/*
 * Reads the alpha channel of pixels row by row: one function grows a box around what is visible,
 * the other tries five points for a colour.
 */
#include "Skin/Raster/Measure.h"

namespace ovra {

GUIRect IncludeOpaquePixels(GUIRect bounds, std::span<const Pixel> pixels, int width, const GUIRect& area)
{
    for (int y = area.top; y < area.bottom; ++y)
    {
        const Pixel* row = &pixels[static_cast<std::size_t>(y) * width];
        int first = area.left;
        while (first < area.right && AlphaOf(row[first]) == 0)
            ++first;
        if (first == area.right)
            continue;

        // The scan from the left stopped at a visible pixel, so this one ends there at the latest
        // and needs no bounds check. Pixels in columns 3 to 7 give left 3 and right 7, not 8.
        int last = area.right - 1;
        while (AlphaOf(row[last]) == 0)
            --last;
        bounds = {std::min(bounds.left, first), std::min(bounds.top, y), std::max(bounds.right, last),
                  std::max(bounds.bottom, y)};
    }
    return bounds;
}

Pixel FindBaseColour(const GUIPicture& picture)
{
    const int right = picture.width - 1;
    const int bottom = picture.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, bottom / 2}})
    {
        if (AlphaOf(picture.At(x, y)) != 0)
            return picture.At(x, y);
    }
    return picture.At(0, 0);
}

} // namespace ovra
