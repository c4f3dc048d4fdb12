// A memory device context with a 32-bit top-down bitmap selected into it, whose pixels GDI and the engine both reach.
#pragma once

#include "Base/Handles.h"
#include "Skin/Raster/GUIRect.h"
#include "Skin/Raster/Pixel.h"

#include <span>

namespace ovra {

class DIBSurface
{
public:
    // Makes a surface of cleared pixels; nothing happens when it already exists. False when the system refuses.
    bool Create(int width, int height);

    // Exchanges the bitmap for a cleared one of the new size. False, with nothing changed, when the surface has not
    // been created or the system refuses.
    bool Resize(int width, int height);

    void Destroy();

    // Stretches the part `area` of a top-down picture, `sourceWidth` pixels a row, over the whole surface.
    void StretchFrom(std::span<const Pixel> source, int sourceWidth, const GUIRect& area);

    bool IsCreated() const { return !m_pixels.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    HDC GetDC() const { return m_dc.get(); }

    // Rows from the top, without padding. After drawing with GDI, call GdiFlush before reading them.
    std::span<Pixel> GetPixels() { return m_pixels; }
    std::span<const Pixel> GetPixels() const { return m_pixels; }

private:
    bool SelectNewBitmap(int width, int height);

    // A bitmap cannot be deleted while it is selected, so the context is declared after it and goes first.
    UniqueBitmap m_bitmap;
    UniqueDC m_dc;
    std::span<Pixel> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

} // namespace ovra
