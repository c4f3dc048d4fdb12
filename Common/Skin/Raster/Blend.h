// The engine's one blending rule. Layers hold straight colours; what is blended into a cleared buffer comes out
// premultiplied, ready for a layered window. Skins are drawn against this exact arithmetic, rounding included.
#pragma once

#include "Skin/Raster/Pixel.h"

#include <span>

namespace ovra {

// Blends `source` into `destination` with an opacity of 0 to 255 on top of the source's own alpha.
constexpr void BlendPixel(Pixel& destination, unsigned opacity, Pixel source)
{
    const unsigned weight = opacity * AlphaOf(source) >> 8;
    if (weight == 0)
        return;

    const bool cleared = AlphaOf(destination) == 0;
    const Pixel below = cleared ? 0 : destination;
    const auto mix = [weight](unsigned from, unsigned to) { return (from * (256 - weight) + to * weight) >> 8; };
    destination = MakePixel(mix(RedOf(below), RedOf(source)), mix(GreenOf(below), GreenOf(source)),
                            mix(BlueOf(below), BlueOf(source)), cleared ? weight : mix(AlphaOf(below), 255));
}

// A pixel as previews show it: opaque, with its alpha counted twice.
constexpr Pixel OnWhite(Pixel pixel)
{
    Pixel flat = MakePixel(255, 255, 255);
    BlendPixel(flat, AlphaOf(pixel), pixel);
    return flat;
}

// BlendPixel for every pixel of `source`, several at a time. `destination` has room for as many.
void BlendRow(Pixel* destination, unsigned opacity, std::span<const Pixel> source);

// Fills `destination` with blends of `pattern`, repeated as often as needed and entered at the index `first`.
void BlendRepeatedRow(std::span<Pixel> destination, unsigned opacity, std::span<const Pixel> pattern,
                      std::size_t first);

} // namespace ovra
