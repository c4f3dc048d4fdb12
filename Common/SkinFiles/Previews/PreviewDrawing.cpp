/*
 * Turns a GDI bitmap into a preview cell and paints cells on a device context. PreviewCellOf has
 * GDI convert the bitmap to 32-bit rows from the top, the layout that MakePreviewCell takes, while
 * DrawPreviewCell passes the cell's 24-bit rows on as they are. FitPreviewControl and
 * DrawPreviewControl both rely on kControlMargin, so the control's size and what is painted in it
 * agree.
 */
#include "SkinFiles/Previews/PreviewDrawing.h"

#include "Base/Handles.h"

namespace ovra {
namespace {

constexpr int kControlMargin = 2; // a frame of one pixel, and one of paper inside it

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
    // A null bitmap ends here, since there is no object to describe.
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
    // The frame grows outwards from the cell, so a caller has to leave `frameWidth` pixels free on
    // every side.
    InflateRect(&frame, frameWidth, frameWidth);
    FillRect(dc, &frame, GetSysColorBrush(frameColour));

    // The positive height means rows from the bottom, as the cell stores them. A row is 128 * 3 =
    // 384 bytes, a multiple of four, so it needs none of the padding that a DIB otherwise has.
    const BITMAPINFO format = DescribeBitmap(kSide, kSide, 24);
    if (cell)
        SetDIBitsToDevice(dc, x, y, kSide, kSide, 0, 0, 0, kSide, cell->bytes.data(), &format, DIB_RGB_COLORS);
    else
        FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
}

void FitPreviewControl(HWND dialog, int controlId)
{
    constexpr int kSide = PreviewCell::kSide + 2 * kControlMargin;
    constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    const HWND control = GetDlgItem(dialog, controlId);
    RECT had{}, frame{};
    GetClientRect(control, &had);
    GetWindowRect(dialog, &frame);
    // The old height has to be read before the control is resized. A control 100 pixels high makes
    // the dialog 32 taller, as 132 are needed; one that is high enough adds nothing. The width of
    // the dialog stays.
    frame.bottom += std::max(0L, kSide - had.bottom);
    SetWindowPos(control, nullptr, 0, 0, kSide, kSide, kSizeOnly);
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, kSizeOnly);
}

void DrawPreviewControl(const DRAWITEMSTRUCT& item, const PreviewCell& cell)
{
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNSHADOW));
    // The cell's own frame covers only the inner pixel of the margin, which leaves the outer one
    // in the shadow colour as a thin border.
    DrawPreviewCell(item.hDC, item.rcItem.left + kControlMargin, item.rcItem.top + kControlMargin, &cell, COLOR_WINDOW,
                    1);
}

} // namespace ovra
