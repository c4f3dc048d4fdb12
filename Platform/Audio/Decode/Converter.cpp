/*
 * Resamples and mixes sound down with FFmpeg's swresample. Both forms of Convert let Accept fit
 * the resampler to the input and then call Run, which Flush calls without input to drain it. If a
 * resampler cannot be set up, Run gives no frames until another format arrives or Flush clears the
 * remembered one.
 */
#include "Audio/Decode/Converter.h"

#include <algorithm>
#include <cmath>

namespace ovra::audio {
namespace {

// Float files can hold anything, and one infinity or NaN would stay in a filter for ever.
float Tame(float sample)
{
    constexpr float kLoudest = 64.0f;
    // The comparison is false for NaN, so it becomes 0 as well; testing for "louder than" instead
    // would let it through.
    return std::fabs(sample) <= kLoudest ? sample : 0.0f;
}

} // namespace

std::span<const Frame> Converter::Convert(const AVFrame& sound)
{
    const AVChannelLayout& layout = sound.ch_layout;
    // The mask shares a union with other data and means something only in the native order.
    const std::uint64_t speakers = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    Accept({sound.format, sound.sample_rate, layout.nb_channels, speakers});
    return Run(const_cast<const std::uint8_t**>(sound.extended_data), sound.nb_samples);
}

std::span<const Frame> Converter::Convert(std::span<const Frame> frames, int frequency)
{
    // At the right rate the caller's own frames come back, neither copied nor tamed, so they last
    // only as long as the caller's buffer.
    if (frequency == m_frequency)
        return frames;
    Accept({AV_SAMPLE_FMT_FLT, frequency, 2});
    const auto* plane = reinterpret_cast<const std::uint8_t*>(frames.data());
    return Run(&plane, static_cast<int>(frames.size()));
}

std::span<const Frame> Converter::Flush()
{
    const std::span<const Frame> rest = Run(nullptr, 0);
    m_resampler.reset();
    // Forgetting the format makes the next Accept build a new resampler. Otherwise the same format
    // would return early and find none.
    m_input = {};
    return rest;
}

void Converter::Accept(const Format& format)
{
    if (format == m_input)
        return;
    m_input = format;

    AVChannelLayout from{};
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, 2);
    // A mask of 0 is refused by FFmpeg, which leads to the usual layout for that number of
    // channels. Mono and stereo get theirs whatever the mask says.
    if (format.channels <= 2 || av_channel_layout_from_mask(&from, format.speakers) < 0)
        av_channel_layout_default(&from, format.channels);

    SwrContext* resampler = nullptr;
    swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, m_frequency, &from,
                        static_cast<AVSampleFormat>(format.sampleFormat), format.frequency, 0, nullptr);
    m_resampler.reset(resampler);
    if (!resampler)
        return;

    if (format.channels == 1 || from.order != AV_CHANNEL_ORDER_NATIVE)
    {
        // Mono keeps its level on both sides, and channels without a known place are shared out evenly.
        const std::vector<double> matrix(2 * static_cast<std::size_t>(format.channels), 1.0 / format.channels);
        swr_set_matrix(resampler, matrix.data(), format.channels);
    }
    av_opt_set_double(resampler, "rematrix_maxval", 1.0, 0); // a mix-down must not clip
    if (swr_init(resampler) < 0)
        m_resampler.reset();
}

std::span<const Frame> Converter::Run(const std::uint8_t** planes, int count)
{
    // This is an upper bound that includes frames held back earlier, so the output always has room
    // for them.
    const int room = m_resampler ? swr_get_out_samples(m_resampler.get(), count) : 0;
    if (room <= 0)
        return {};
    m_output.resize(std::max(m_output.size(), static_cast<std::size_t>(room)));

    auto* plane = reinterpret_cast<std::uint8_t*>(m_output.data());
    const int converted = swr_convert(m_resampler.get(), &plane, room, planes, count);
    // The buffer never shrinks, so the result covers just the frames written. An error code is
    // negative and must become 0 before the cast, which would turn it into a huge size.
    const std::span frames{m_output.data(), static_cast<std::size_t>(std::max(converted, 0))};
    for (Frame& frame : frames)
        frame = {Tame(frame.left), Tame(frame.right)};
    return frames;
}

} // namespace ovra::audio
