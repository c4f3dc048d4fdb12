// Puts a skin's back buffer on the screen as a layered window. On a system without layered windows it copies the
// picture unscaled and cuts the window to its pixels instead.
#pragma once

#include "Skin/Raster/DIBSurface.h"

#include <functional>
#include <optional>

namespace ovra {

// Each edge and side is truncated; a side stays at least one pixel long.
RECT ScaleRect(const GUIRect& rect, float scale);
SIZE ScaledSizeOf(const DIBSurface& surface, float scale);

// Exactly the pixels that are not wholly transparent.
UniqueRegion RegionOfOpaquePixels(const DIBSurface& surface);

class SkinPresenter
{
public:
    void Attach(HWND window);
    bool IsLayered() const { return m_updateLayeredWindow != nullptr; }

    // `alpha` applies to the whole window, 255 being opaque. `finish` may still draw into the frame.
    void Present(const DIBSurface& backBuffer, float scale, int alpha, const std::function<void(HDC)>& finish);

    // Whether the last frame had this size, scale and transparency. Its pixels are the caller's concern.
    bool IsShowing(const DIBSurface& backBuffer, float scale, int alpha) const;
    void Invalidate() { m_shown.reset(); }

private:
    struct Look
    {
        int width;
        int height;
        float scale;
        int alpha;

        bool operator==(const Look&) const = default;
    };

    const DIBSurface& Scale(const DIBSurface& backBuffer, float scale);
    void ShowLayered(const DIBSurface& frame, int alpha) const;
    void ShowCutOut(const DIBSurface& frame) const;

    HWND m_window = nullptr;
    decltype(&UpdateLayeredWindow) m_updateLayeredWindow = nullptr;
    DIBSurface m_scaledSurface;
    std::optional<Look> m_shown;
};

} // namespace ovra
