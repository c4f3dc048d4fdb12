/*
 * Turns a back buffer into what the window shows, by one of two paths that Attach settles once for
 * the window. The layered path scales the picture, lets the caller finish it and passes it on with
 * its alpha; the other finishes the back buffer itself, cuts the window to its opaque pixels and
 * copies it. Present then notes the look of the frame, which IsShowing compares and which Attach
 * and Invalidate forget.
 */
#include "PluginKit/Skinned/SkinPresenter.h"

#include "Base/Numbers.h"

#include <algorithm>

namespace ovra {
namespace {

int Scaled(int length, float scale)
{
    return static_cast<int>(static_cast<float>(length) * scale);
}

bool IsOpaque(Pixel pixel)
{
    return AlphaOf(pixel) != 0;
}

} // namespace

RECT ScaleRect(const GUIRect& rect, float scale)
{
    return {Scaled(rect.left, scale), Scaled(rect.top, scale), Scaled(rect.right, scale), Scaled(rect.bottom, scale)};
}

SIZE ScaledSizeOf(const DIBSurface& surface, float scale)
{
    // A 1 pixel side at scale 0.5 would truncate to 0, and a picture needs at least one pixel each
    // way.
    return {std::max(1, Scaled(surface.GetWidth(), scale)), std::max(1, Scaled(surface.GetHeight(), scale))};
}

// Joins one rectangle for each run of opaque pixels in a row. Right and bottom edges are
// exclusive: alphas 0, 255, 255, 0, 9 in row 4 give columns 1 to 3 and 4 to 5, both from 4 to 5
// downwards. `run` is a single region reused for every rectangle.
UniqueRegion RegionOfOpaquePixels(const DIBSurface& surface)
{
    UniqueRegion region{CreateRectRgn(0, 0, 0, 0)};
    const UniqueRegion run{CreateRectRgn(0, 0, 0, 0)};
    for (int y = 0; y < surface.GetHeight(); ++y)
    {
        const Pixel* const row = &surface.GetPixels()[static_cast<std::size_t>(y) * surface.GetWidth()];
        const Pixel* const rowEnd = row + surface.GetWidth();
        for (const Pixel* first = std::find_if(row, rowEnd, IsOpaque); first != rowEnd;)
        {
            const Pixel* const end = std::find_if_not(first, rowEnd, IsOpaque);
            SetRectRgn(run.get(), static_cast<int>(first - row), y, static_cast<int>(end - row), y + 1);
            CombineRgn(region.get(), region.get(), run.get(), RGN_OR);
            first = std::find_if(end, rowEnd, IsOpaque);
        }
    }
    return region;
}

void SkinPresenter::Attach(HWND window)
{
    m_window = window;
    m_shown.reset();
    // Looked up at run time, since a direct import would keep the module from loading where the
    // function is absent. A null result makes IsLayered false and so selects the cut-out path.
    m_updateLayeredWindow =
        FindExport<decltype(UpdateLayeredWindow)>(GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindow");
    if (IsLayered())
        SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
}

bool SkinPresenter::IsShowing(const DIBSurface& backBuffer, float scale, int alpha) const
{
    return m_shown == Look{backBuffer.GetWidth(), backBuffer.GetHeight(), scale, alpha};
}

void SkinPresenter::Present(const DIBSurface& backBuffer, float scale, int alpha,
                            const std::function<void(HDC)>& finish)
{
    const DIBSurface& frame = IsLayered() ? Scale(backBuffer, scale) : backBuffer;
    // Called after scaling, so what it draws is not stretched. With an unscaled frame it draws
    // into the back buffer's own DC.
    finish(frame.GetDC());
    if (IsLayered())
        ShowLayered(frame, alpha);
    else
        ShowCutOut(frame);
    // The back buffer's size is noted, not the frame's, so that IsShowing can compare without
    // scaling anything.
    m_shown = {backBuffer.GetWidth(), backBuffer.GetHeight(), scale, alpha};
}

// When there is no memory for the scaled picture, the skin is shown as it is.
const DIBSurface& SkinPresenter::Scale(const DIBSurface& backBuffer, float scale)
{
    const bool unscaled = FloatEquals(scale, 1.0f);
    const SIZE size = ScaledSizeOf(backBuffer, scale);
    // A surface of another size cannot be reused, and at scale 1 none is needed, so its memory is
    // given back.
    if (unscaled || size.cx != m_scaledSurface.GetWidth() || size.cy != m_scaledSurface.GetHeight())
        m_scaledSurface.Destroy();
    if (unscaled || !m_scaledSurface.Create(size.cx, size.cy))
        return backBuffer;

    m_scaledSurface.StretchFrom(backBuffer.GetPixels(), backBuffer.GetWidth(),
                                {0, 0, backBuffer.GetWidth(), backBuffer.GetHeight()});
    return m_scaledSurface;
}

void SkinPresenter::ShowLayered(const DIBSurface& frame, int alpha) const
{
    SIZE size{frame.GetWidth(), frame.GetHeight()};
    POINT origin{};
    // `alpha` multiplies the alpha of each pixel, whose colours must be premultiplied. It has to
    // lie within 0 to 255, as the cast would wrap 256 to 0.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA};
    m_updateLayeredWindow(m_window, nullptr, nullptr, &size, frame.GetDC(), &origin, 0, &blend, ULW_ALPHA);
}

void SkinPresenter::ShowCutOut(const DIBSurface& frame) const
{
    UniqueRegion region = RegionOfOpaquePixels(frame);
    if (SetWindowRgn(m_window, region.get(), TRUE))
        static_cast<void>(region.release()); // the system owns it now
    // Handles the repaint that the new region causes now, so that it does not come after the copy
    // below and paint over it.
    UpdateWindow(m_window);

    const ScopedWindowDC window{m_window};
    BitBlt(window.get(), 0, 0, frame.GetWidth(), frame.GetHeight(), frame.GetDC(), 0, 0, SRCCOPY);
}

} // namespace ovra
