/*
 * Weights the sum of both sides with a window, runs a real transform over it and reports the
 * magnitude of each bin.
 */
#include "Audio/Mix/Spectrum.h"

#include <cmath>
#include <numbers>

namespace ovra::audio {

// The extra block makes room for the output, which has points / 2 + 1 complex values: 1024 points
// need 1026 floats, and 65 blocks hold 1040.
Spectrum::Spectrum(std::size_t points)
    : m_window(points), m_input(points * sizeof(float) / sizeof(Block) + 1), m_output(m_input.size())
{
    const float scale = 1.0f;
    AVTXContext* transform = nullptr;
    av_tx_init(&transform, &m_run, AV_TX_FLOAT_RDFT, 0, static_cast<int>(points), &scale, 0);
    m_transform.reset(transform);

    // A sine's peak is points / 4 under the plain window, and Measure sums both sides.
    const auto size = static_cast<double>(points);
    for (std::size_t i = 0; i < points; ++i)
        m_window[i] = static_cast<float>((1 - std::cos(2 * std::numbers::pi * static_cast<double>(i) / size)) / size);
}

bool Spectrum::Measure(std::span<const Frame> frames, std::span<float> magnitudes)
{
    if (!m_transform)
        return false;
    auto* input = reinterpret_cast<float*>(m_input.data());
    auto* bins = reinterpret_cast<AVComplexFloat*>(m_output.data());
    // The window has one weight per point, so there must not be more frames than points.
    for (std::size_t i = 0; i < frames.size(); ++i)
        input[i] = (frames[i].left + frames[i].right) * m_window[i];
    m_run(m_transform.get(), bins, input, sizeof(float));
    for (std::size_t i = 0; i < magnitudes.size(); ++i)
        magnitudes[i] = std::sqrt(bins[i].re * bins[i].re + bins[i].im * bins[i].im);
    return true;
}

} // namespace ovra::audio
