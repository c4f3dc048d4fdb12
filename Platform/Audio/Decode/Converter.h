// Turns sound of any sample format, speaker layout and rate into float stereo frames at one rate.
#pragma once

#include "Audio/Decode/Decoder.h"
#include "Audio/Decode/Ffmpeg.h"

#include <vector>

namespace ovra::audio {

// Each result stays valid until the next call. Input that cannot be converted gives no frames.
class Converter
{
public:
    explicit Converter(int frequency) : m_frequency(frequency) {}

    // The format may differ from one call to the next.
    std::span<const Frame> Convert(const AVFrame& sound);
    std::span<const Frame> Convert(std::span<const Frame> frames, int frequency);

    // The frames that resampling still holds back; the converter then starts afresh.
    std::span<const Frame> Flush();

private:
    struct Format
    {
        int sampleFormat = AV_SAMPLE_FMT_NONE;
        int frequency = 0;
        int channels = 0;
        std::uint64_t speakers = 0; // 0: the usual ones for the number of channels

        bool operator==(const Format&) const = default;
    };

    void Accept(const Format& format);
    std::span<const Frame> Run(const std::uint8_t** planes, int count);

    const int m_frequency;
    Format m_input;
    FfmpegPtr<SwrContext> m_resampler;
    std::vector<Frame> m_output;
};

} // namespace ovra::audio
