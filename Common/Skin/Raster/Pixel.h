// The skin engine's pixel: one word holding blue, green, red and alpha from the low byte up, as a 32-bit DIB does.
#pragma once

#include <cstdint>

namespace ovra {

using Pixel = std::uint32_t;

inline constexpr Pixel kAlphaMask = 0xFF000000;

constexpr Pixel MakePixel(unsigned red, unsigned green, unsigned blue, unsigned alpha = 255)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr unsigned AlphaOf(Pixel pixel)
{
    return pixel >> 24;
}

constexpr unsigned RedOf(Pixel pixel)
{
    return pixel >> 16 & 0xFF;
}

constexpr unsigned GreenOf(Pixel pixel)
{
    return pixel >> 8 & 0xFF;
}

constexpr unsigned BlueOf(Pixel pixel)
{
    return pixel & 0xFF;
}

constexpr Pixel WithAlpha(Pixel pixel, unsigned alpha)
{
    return (pixel & ~kAlphaMask) | alpha << 24;
}

} // namespace ovra
