/*
 * Combines two pictures into one: the cover gives the colours and the tiled layer picture gives
 * each pixel's alpha. SetCover keeps the unscaled bitmap, so a later resize starts from it again
 * and not from a scaled copy. Update steers the fade by whether a cover is held.
 */
#include "Skin/Objects/GUIAlbumArt.h"

#include "Skin/Document/LayerName.h"
#include "Skin/Raster/DIBSurface.h"
#include "Skin/Raster/Resample.h"

namespace ovra {
namespace {

// Empty when the bitmap cannot be read.
std::vector<Pixel> ScaleBitmap(HBITMAP bitmap, SIZE size, int width, int height)
{
    DIBSurface copy;
    if (!bitmap || !copy.Create(size.cx, size.cy))
        return {};

    const UniqueDC source{CreateCompatibleDC(nullptr)};
    const ScopedSelect selected{source.get(), bitmap};
    BitBlt(copy.GetDC(), 0, 0, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
    // GDI may batch its drawing, so the copy has to be finished before its pixels are read
    // directly.
    GdiFlush();
    return Resample(copy.GetPixels(), size.cx, width, height);
}

} // namespace

void GUIAlbumArt::SetCover(UniqueBitmap cover, SIZE size)
{
    m_cover = std::move(cover);
    m_coverSize = size;
    ScalePicture();
}

void GUIAlbumArt::ScalePicture()
{
    Invalidate();
    m_picture = GetLayerPicture().Tiled(GetWidth(), GetHeight());
    if (m_picture.IsEmpty())
        return;

    const std::vector<Pixel> scaled = ScaleBitmap(m_cover.get(), m_coverSize, m_picture.width, m_picture.height);
    if (scaled.empty())
    {
        // Otherwise the layer's own colours would be drawn in place of a cover.
        m_picture = {};
        return;
    }

    const bool flipped = HasKeyword(GetName(), L"flipy");
    Pixel* pixel = m_picture.pixels.data();
    for (int y = 0; y < m_picture.height; ++y)
    {
        const Pixel* colours = &scaled[(flipped ? m_picture.height - 1 - y : y) * m_picture.width];
        for (int x = 0; x < m_picture.width; ++x, ++pixel)
            *pixel = WithAlpha(colours[x], AlphaOf(*pixel));
    }
}

void GUIAlbumArt::Update(float seconds)
{
    FadeWithContent(static_cast<bool>(m_cover));
    GUIObject::Update(seconds);
}

} // namespace ovra
