#include "Visualisation/PaintFrame.h"

#include "Base/Handles.h"
#include "Framework/Windows/Geometry.h"

namespace ovra {

void PaintFrame(HWND window, const Frame& frame)
{
    Premultiply(frame);

    const BITMAPINFO format{{.biSize = sizeof(BITMAPINFOHEADER),
                             .biWidth = frame.width,
                             .biHeight = -frame.height,
                             .biPlanes = 1,
                             .biBitCount = 32,
                             .biCompression = BI_RGB}};
    const RECT client = ClientRectOf(window);
    const ScopedWindowDC dc{window};
    SetStretchBltMode(dc.get(), HALFTONE);
    SetBrushOrgEx(dc.get(), 0, 0, nullptr);
    StretchDIBits(dc.get(), 0, 0, client.right, client.bottom, 0, 0, frame.width, frame.height, frame.pixels, &format,
                  DIB_RGB_COLORS, SRCCOPY);
}

} // namespace ovra
