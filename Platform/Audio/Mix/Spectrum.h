// Turns a stretch of sound into the magnitudes of its frequencies.
#pragma once

#include "Audio/Decode/Decoder.h"
#include "Audio/Decode/Ffmpeg.h"

#include <vector>

namespace ovra::audio {

class Spectrum
{
public:
    // `points` is a power of two.
    explicit Spectrum(std::size_t points);

    // From that many frames to half as many magnitudes, of which a full-scale sine's is 1.
    bool Measure(std::span<const Frame> frames, std::span<float> magnitudes);

private:
    // The transform's vector instructions need their data aligned.
    struct alignas(64) Block
    {
        float values[16];
    };

    FfmpegPtr<AVTXContext> m_transform;
    av_tx_fn m_run = nullptr;
    std::vector<float> m_window; // Hann, with the scaling of the result worked in
    std::vector<Block> m_input;
    std::vector<Block> m_output;
};

} // namespace ovra::audio
