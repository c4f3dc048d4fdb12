#include "Skin/Objects/GUIAlbumArt.h"

#include "Skin/Document/LayerName.h"
#include "Skin/Raster/DIBSurface.h"

namespace ovra {

void GUIAlbumArt::SetCover(UniqueBitmap cover, SIZE size)
{
    m_cover = std::move(cover);
    m_coverSize = size;
    ScalePicture();
}

void GUIAlbumArt::ScalePicture()
{
    Invalidate();
    m_picture = {};
    DIBSurface scaled;
    if (!m_cover || !scaled.Create(GetWidth(), GetHeight()))
        return;

    const UniqueDC source{CreateCompatibleDC(nullptr)};
    const ScopedSelect cover{source.get(), m_cover.get()};
    SetStretchBltMode(scaled.GetDC(), COLORONCOLOR);
    StretchBlt(scaled.GetDC(), 0, 0, GetWidth(), GetHeight(), source.get(), 0, 0, m_coverSize.cx, m_coverSize.cy,
               SRCCOPY);
    GdiFlush();

    const bool flipped = HasKeyword(GetName(), L"flipy");
    m_picture = GetLayerPicture().Tiled(GetWidth(), GetHeight());
    Pixel* pixel = m_picture.pixels.data();
    for (int y = 0; y < m_picture.height; ++y)
    {
        const Pixel* colours = &scaled.GetPixels()[(flipped ? m_picture.height - 1 - y : y) * m_picture.width];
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
