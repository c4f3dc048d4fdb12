/*
 * Blends rows of pixels, four at a time where SSE2 is available and singly otherwise. Both ways
 * must give identical results, because the length of a row decides which pixels are left to
 * BlendPixel. BlendRepeatedRow cuts a repeated pattern into runs and hands each to BlendRow.
 */
#include "Skin/Raster/Blend.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ovra {
namespace {

#ifdef __SSE2__
constexpr std::size_t kBatch = sizeof(__m128i) / sizeof(Pixel);

// Two pixels, a channel to each 16-bit lane. The weighted sum is at most 256 * 255, so it fits its lane.
__m128i MixPair(__m128i below, __m128i source, __m128i weight)
{
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(below, rest), _mm_mullo_epi16(source, weight)), 8);
}

void BlendBatch(Pixel* destination, __m128i opacity, const Pixel* sourcePixels)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourcePixels));
    // Alpha and opacity sit in the low half of each 32-bit lane, so a 16-bit multiplication is
    // enough: 255 * 255 = 65025 still fits, and gives a weight of 254.
    const __m128i weight = _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(source, 24), opacity), 8);
    const __m128i untouched = _mm_cmpeq_epi32(weight, zero);
    // With all four weights at 0 the destination is not written at all.
    if (_mm_movemask_epi8(untouched) == 0xFFFF)
        return;

    __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    // Pixels of weight 0 are left out, because BlendPixel does not touch them: they must keep
    // their colour even where their alpha is 0.
    const __m128i cleared = _mm_andnot_si128(untouched, _mm_cmpeq_epi32(_mm_srli_epi32(below, 24), zero));
    below = _mm_andnot_si128(cleared, below);
    // The source's alpha is already in the weight. Its channel is set to 255 because that is what
    // BlendPixel mixes the alpha towards.
    source = _mm_or_si128(source, _mm_set1_epi32(static_cast<int>(kAlphaMask)));

    // Copies each weight into both halves of its lane; the unpacking below doubles that, one
    // weight for each of the four channels.
    const __m128i weights = _mm_or_si128(weight, _mm_slli_epi32(weight, 16));
    const __m128i low =
        MixPair(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi32(weights, weights));
    const __m128i high =
        MixPair(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi32(weights, weights));

    // Mixing leaves a cleared pixel with an alpha one short of the weight that it is due.
    const __m128i shortfall = _mm_and_si128(cleared, _mm_set1_epi32(1 << 24));
    // For a weight of 128 the mix gives 255 * 128 >> 8 = 127, and the added 1 makes it 128.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_add_epi32(_mm_packus_epi16(low, high), shortfall));
}
#endif

} // namespace

void BlendRow(Pixel* destination, unsigned opacity, std::span<const Pixel> source)
{
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i opacities = _mm_set1_epi32(static_cast<int>(opacity));
    for (; i + kBatch <= source.size(); i += kBatch)
        BlendBatch(destination + i, opacities, source.data() + i);
#endif
    // The last pixels that do not fill a batch, or the whole row without SSE2.
    for (; i < source.size(); ++i)
        BlendPixel(destination[i], opacity, source[i]);
}

void BlendRepeatedRow(std::span<Pixel> destination, unsigned opacity, std::span<const Pixel> pattern, std::size_t first)
{
    if (pattern.empty())
        return;
    first %= pattern.size();

    // Stretched borders are often one pixel wide. Laying such a pattern out several times keeps the runs long.
    std::array<Pixel, 64> widened;
    if (pattern.size() <= widened.size() / 2 && destination.size() > widened.size())
    {
        auto end = widened.begin();
        // Only whole copies are laid out, so the repetition stays unbroken and `first` stays
        // valid. A pattern of 5 pixels gets 12 copies, 60 pixels in all.
        for (std::size_t copies = widened.size() / pattern.size(); copies > 0; --copies)
            end = std::ranges::copy(pattern, end).out;
        pattern = {widened.begin(), end};
    }

    while (!destination.empty())
    {
        // Only the first run can start inside the pattern: with 60 pixels entered at 2 it has at
        // most 58, and later runs start at 0.
        const std::size_t run = std::min(destination.size(), pattern.size() - first);
        BlendRow(destination.data(), opacity, pattern.subspan(first, run));
        destination = destination.subspan(run);
        first = 0;
    }
}

} // namespace ovra
