/*
 * Sizes fonts by the screen's vertical resolution and hands them to the caller, who owns them.
 */
#include "Config/DialogFont.h"

#include <windowsx.h>

namespace ovra {
namespace {

int HeightOfPoints(int points)
{
    // Negative means the height of the characters without their internal leading: 8 points at 96
    // dpi give -11.
    return -MulDiv(points, GetDeviceCaps(ScopedWindowDC{}.get(), LOGPIXELSY), 72);
}

} // namespace

UniqueFont CreateBoldFont(HWND window)
{
    LOGFONTW font{};
    GetObjectW(GetWindowFont(window), sizeof(font), &font);
    font.lfHeight = HeightOfPoints(8);
    font.lfWeight = FW_BOLD;
    font.lfOutPrecision = OUT_TT_PRECIS;
    return UniqueFont{CreateFontIndirectW(&font)};
}

UniqueFont GiveHeadingFont(HWND control, int points)
{
    UniqueFont font{CreateFontW(HeightOfPoints(points), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial")};
    SetWindowFont(control, font.get(), TRUE);
    return font;
}

} // namespace ovra
