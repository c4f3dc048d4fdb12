/*
 * Prints a window and its children into a bitmap, then copies the pixels into the picture with one
 * alpha for all of them, which is 0 when the layer is empty.
 */
#include "SkinVocabulary/Controls/PrismGUICanvas.h"

namespace ovra {

void PrismGUICanvas::CopyWindow(HWND window, DIBSurface& surface, GUIPicture& picture)
{
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(surface.GetDC()),
                 PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED);
    // GDI may batch its drawing, so it has to finish before the pixels are read directly from
    // memory.
    GdiFlush();

    const unsigned alpha = GetLayerPicture().IsEmpty() ? 0 : AlphaOf(GetLayerPicture().At(0, 0));
    std::ranges::transform(surface.GetPixels(), picture.pixels.begin(),
                           [alpha](Pixel pixel) { return WithAlpha(pixel, alpha); });
}

} // namespace ovra
