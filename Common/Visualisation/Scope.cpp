#include "Visualisation/Scope.h"

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

constexpr float kZoomStep = 0.95f;
constexpr float kFastestFade = 48; // alpha a frame

int ZoomSource(int position, float offset, int extent)
{
    return std::min(static_cast<int>(kZoomStep * static_cast<float>(position) + offset), extent - 1);
}

int RowOf(float sample, int height)
{
    const float level = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    return std::min(static_cast<int>((level + 1.0f) * 0.5f * static_cast<float>(height)), height - 1);
}

} // namespace

void ClearFrame(const Frame& frame)
{
    std::ranges::fill(frame.All(), Pixel{});
}

void FadeAlpha(const Frame& frame, float blurAmount)
{
    const auto step = static_cast<unsigned>((1.0f - std::clamp(blurAmount, 0.0f, 1.0f)) * kFastestFade);
    // The last bit of a trail lingers: below one step it goes by ones.
    for (Pixel& pixel : frame.All())
    {
        const unsigned alpha = AlphaOf(pixel);
        pixel -= (alpha >= step ? step : unsigned{alpha > 0}) << 24;
    }
}

void Premultiply(const Frame& frame)
{
    for (Pixel& pixel : frame.All())
    {
        if (const unsigned alpha = AlphaOf(pixel))
            pixel = MakePixel(RedOf(pixel) * alpha / 255, GreenOf(pixel) * alpha / 255, BlueOf(pixel) * alpha / 255);
    }
}

void DrawWave(const Frame& frame, std::span<const float> samples, bool joined, Pixel colour)
{
    const float step = static_cast<float>(samples.size()) / static_cast<float>(frame.width);
    const auto rowAt = [&](int column) {
        const auto index = static_cast<std::size_t>(static_cast<float>(column) * step);
        return RowOf(samples[std::min(index, samples.size() - 1)], frame.height);
    };
    for (int x = 0; x < frame.width; ++x)
    {
        const int here = rowAt(x);
        const int next = rowAt(std::min(x + 1, frame.width - 1));
        const int top = std::min(here, next);
        const int bottom = joined ? std::max(here, next) : top;
        for (int y = top; y <= bottom; ++y)
            frame.Row(y)[x] = colour;
    }
}

void FrameZoomer::ZoomPreviousFrame(const Frame& frame, float offsetX, float offsetY)
{
    m_saved.assign(frame.All().begin(), frame.All().end());
    m_sourceColumns.resize(frame.width);
    for (int x = 0; x < frame.width; ++x)
        m_sourceColumns[x] = ZoomSource(x, offsetX, frame.width);

    const Frame saved{m_saved.data(), frame.width, frame.height};
    for (int y = 0; y < frame.height; ++y)
    {
        const Pixel* source = saved.Row(ZoomSource(y, offsetY, frame.height));
        std::ranges::transform(m_sourceColumns, frame.Row(y), [source](int column) { return source[column]; });
    }
}

} // namespace ovra
