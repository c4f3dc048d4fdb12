/*
 * Shrinks a picture into the cell by averaging. FitPreview decides where it lies, MakePreviewCell
 * maps each cell pixel back to a block of source pixels, and MeanOf averages that block; what lies
 * outside gets the background.
 */
#include "SkinFiles/Previews/PreviewCell.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr int kSide = PreviewCell::kSide;

Pixel MeanOf(std::span<const Pixel> pixels, int width, const GUIRect& area)
{
    unsigned red = 0, green = 0, blue = 0;
    for (int y = area.top; y < area.bottom; ++y)
    {
        for (const Pixel pixel : pixels.subspan(static_cast<std::size_t>(y) * width + area.left, area.Width()))
        {
            red += RedOf(pixel);
            green += GreenOf(pixel);
            blue += BlueOf(pixel);
        }
    }
    const auto count = static_cast<unsigned>(area.Width() * area.Height());
    return MakePixel(red / count, green / count, blue / count);
}

} // namespace

GUIRect FitPreview(int width, int height)
{
    // Having kSide among the three keeps small pictures at their size. One of 256 x 64 becomes 128
    // x 32 and starts at row 48. The minimum of 1 keeps very thin pictures from vanishing and the
    // divisions by the place's size from failing.
    const int longest = std::max({width, height, kSide});
    const int fittedWidth = std::max(1, width * kSide / longest);
    const int fittedHeight = std::max(1, height * kSide / longest);
    return GUIRect{0, 0, fittedWidth, fittedHeight}.Offset(kSide / 2 - fittedWidth / 2, kSide / 2 - fittedHeight / 2);
}

PreviewCell MakePreviewCell(std::span<const Pixel> pixels, int width, int height, Pixel background)
{
    const GUIRect place = FitPreview(width, height);
    // Each block ends where the next begins: at a width of 300, the first three cover columns 0-1,
    // 2-3 and 4-6. As the place is never larger than the picture, no block is empty and MeanOf
    // never divides by 0.
    const auto column = [&](int x) { return (x - place.left) * width / place.Width(); };
    const auto row = [&](int y) { return (y - place.top) * height / place.Height(); };

    PreviewCell cell;
    cell.bytes.reserve(PreviewCell::kByteCount);
    for (int y = kSide - 1; y >= 0; --y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            // Contains counts the right and bottom edges as inside, so the pixel's whole square is
            // tested; its corner alone would let in one column and one row too many.
            const bool inside = place.Contains(GUIRect{x, y, x + 1, y + 1});
            const Pixel pixel =
                inside ? MeanOf(pixels, width, {column(x), row(y), column(x + 1), row(y + 1)}) : background;
            for (const unsigned channel : {BlueOf(pixel), GreenOf(pixel), RedOf(pixel)})
                cell.bytes.push_back(static_cast<std::uint8_t>(channel));
        }
    }
    return cell;
}

} // namespace ovra
