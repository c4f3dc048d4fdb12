/*
 * Holds a 32-bit bitmap selected into a memory DC, so that GDI can draw into the same pixels that
 * other code reads directly. Create makes the DC and the bitmap, while Resize replaces only the
 * bitmap.
 */
#include "Skin/Raster/DIBSurface.h"

namespace ovra {
namespace {

BITMAPINFO TopDownFormat(int width, int height)
{
    // The negative height puts the top row first in memory. At 32 bits a pixel, rows have no
    // padding.
    return {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = width,
                          .biHeight = -height,
                          .biPlanes = 1,
                          .biBitCount = 32,
                          .biCompression = BI_RGB}};
}

} // namespace

bool DIBSurface::Create(int width, int height)
{
    // An existing surface keeps its size here; Resize is the way to change it.
    if (IsCreated())
        return true;

    m_dc.reset(CreateCompatibleDC(nullptr));
    if (m_dc && SelectNewBitmap(width, height))
        return true;
    Destroy();
    return false;
}

bool DIBSurface::Resize(int width, int height)
{
    return IsCreated() && SelectNewBitmap(width, height);
}

void DIBSurface::Destroy()
{
    // The DC goes first, since GDI does not delete a bitmap that is still selected into one.
    m_dc.reset();
    m_bitmap.reset();
    m_pixels = {};
    m_width = m_height = 0;
}

void DIBSurface::StretchFrom(std::span<const Pixel> source, int sourceWidth, const GUIRect& area)
{
    if (!IsCreated() || area.IsEmpty())
        return;

    // GDI counts a source's rows from the bottom even when it is top-down, so it is shown only the rows wanted.
    const Pixel* rows = source.subspan(static_cast<std::size_t>(area.top) * sourceWidth).data();
    const BITMAPINFO format = TopDownFormat(sourceWidth, area.Height());
    // Drops surplus rows and columns when shrinking instead of combining their colours.
    SetStretchBltMode(m_dc.get(), COLORONCOLOR);
    StretchDIBits(m_dc.get(), 0, 0, m_width, m_height, area.left, 0, area.Width(), area.Height(), rows, &format,
                  DIB_RGB_COLORS, SRCCOPY);
}

bool DIBSurface::SelectNewBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;

    const BITMAPINFO format = TopDownFormat(width, height);
    void* bits = nullptr;
    UniqueBitmap bitmap{CreateDIBSection(m_dc.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!bitmap)
        return false;

    // The new bitmap is selected before the assignment below releases the old one, which is then
    // free to be deleted. A failure above leaves the old bitmap in use.
    SelectObject(m_dc.get(), bitmap.get());
    m_bitmap = std::move(bitmap);
    // The pixels belong to the bitmap, so pointers to them do not outlive a Resize that succeeds.
    m_pixels = {static_cast<Pixel*>(bits), static_cast<std::size_t>(width) * height};
    m_width = width;
    m_height = height;
    return true;
}

} // namespace ovra
