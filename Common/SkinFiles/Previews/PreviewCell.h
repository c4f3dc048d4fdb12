// The small square picture by which a skin is shown before it is loaded.
#pragma once

#include "Base/Bytes.h"
#include "Skin/Raster/GUIRect.h"
#include "Skin/Raster/Pixel.h"

namespace ovra {

struct PreviewCell
{
    static constexpr int kSide = 128;
    static constexpr std::size_t kByteCount = kSide * kSide * 3;

    Bytes bytes; // kByteCount of them, as a 24-bit bitmap has them: blue, green and red, rows from the bottom
};

// Where a picture of that size lies in the cell: centred, and shrunk in proportion only when it is too large.
GUIRect FitPreview(int width, int height);

// `pixels` are opaque, in rows from the top. Each pixel of the cell is the mean of those that it stands for.
PreviewCell MakePreviewCell(std::span<const Pixel> pixels, int width, int height, Pixel background);

} // namespace ovra
