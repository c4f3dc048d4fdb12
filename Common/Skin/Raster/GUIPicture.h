// The pixels that a skin object draws.
#pragma once

#include "Skin/Raster/Pixel.h"

#include <span>
#include <vector>

namespace ovra {

struct GUIPicture
{
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // rows from the top, not premultiplied

    bool IsEmpty() const { return pixels.empty(); }

    std::span<const Pixel> Row(int y) const
    {
        return std::span{pixels}.subspan(static_cast<std::size_t>(y) * width, width);
    }

    // The picture repeats endlessly to the right and downwards.
    Pixel At(int x, int y) const { return Row(y % height)[x % width]; }

    // The picture repeated or cut to another size.
    GUIPicture Tiled(int newWidth, int newHeight) const
    {
        if (IsEmpty() || newWidth <= 0 || newHeight <= 0)
            return {};

        GUIPicture tiled{newWidth, newHeight, {}};
        tiled.pixels.reserve(static_cast<std::size_t>(newWidth) * newHeight);
        for (int y = 0; y < newHeight; ++y)
        {
            for (int x = 0; x < newWidth; ++x)
                tiled.pixels.push_back(At(x, y));
        }
        return tiled;
    }
};

} // namespace ovra
