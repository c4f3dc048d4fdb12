#include "SkinFiles/Previews/PreviewDrawing.h"

#include "Base/Handles.h"

namespace ovra {
namespace {

// A negative height means rows from the top.
BITMAPINFO DescribeBitmap(int width, int height, WORD bitsPerPixel)
{
    BITMAPINFO format{};
    format.bmiHeader = {sizeof format.bmiHeader, width, height, 1, bitsPerPixel, BI_RGB, 0, 0, 0, 0, 0};
    return format;
}

} // namespace

std::optional<PreviewCell> PreviewCellOf(HBITMAP bitmap)
{
    BITMAP size{};
    if (!GetObjectW(bitmap, sizeof size, &size))
        return std::nullopt;

    std::vector<Pixel> pixels(static_cast<std::size_t>(size.bmWidth) * size.bmHeight);
    BITMAPINFO format = DescribeBitmap(size.bmWidth, -size.bmHeight, 32);
    const UniqueDC dc{CreateCompatibleDC(nullptr)};
    if (!GetDIBits(dc.get(), bitmap, 0, size.bmHeight, pixels.data(), &format, DIB_RGB_COLORS))
        return std::nullopt;

    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    return MakePreviewCell(pixels, size.bmWidth, size.bmHeight,
                           MakePixel(GetRValue(paper), GetGValue(paper), GetBValue(paper)));
}

void DrawPreviewCell(HDC dc, int x, int y, const PreviewCell* cell, int frameColour, int frameWidth)
{
    constexpr int kSide = PreviewCell::kSide;
    const RECT inside{x, y, x + kSide, y + kSide};
    RECT frame = inside;
    InflateRect(&frame, frameWidth, frameWidth);
    FillRect(dc, &frame, GetSysColorBrush(frameColour));

    const BITMAPINFO format = DescribeBitmap(kSide, kSide, 24);
    if (cell)
        SetDIBitsToDevice(dc, x, y, kSide, kSide, 0, 0, 0, kSide, cell->bytes.data(), &format, DIB_RGB_COLORS);
    else
        FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
}

} // namespace ovra
