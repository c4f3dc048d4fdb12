// Somewhere for mixed sound to go, which takes it at its own pace.
#pragma once

#include "Audio/Decode/Decoder.h"

#include <chrono>
#include <optional>

namespace ovra::audio {

// How much sound is kept queued: what a busy machine may delay the device thread by, and what a change takes to be
// heard.
inline constexpr int kQueueMs = 100;

// Used by the device thread only. A failure means that the device is gone.
class Sink
{
public:
    virtual ~Sink() = default;

    // Frames written but not yet played.
    virtual std::optional<std::size_t> Queued() = 0;

    // Starts playing if need be. There is room for a queue of kQueueMs.
    virtual bool Write(std::span<const Frame> frames) = 0;
};

// Plays in real time without a sound.
class SilentSink final : public Sink
{
public:
    explicit SilentSink(int frequency) : m_frequency(frequency) {}

    std::optional<std::size_t> Queued() override
    {
        const auto now = Clock::now();
        m_playedAt = std::max(m_playedAt, now);
        return static_cast<std::size_t>((m_playedAt - now) * m_frequency / std::chrono::seconds{1});
    }

    bool Write(std::span<const Frame> frames) override
    {
        m_playedAt += Clock::duration{std::chrono::seconds{frames.size()}} / m_frequency;
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;

    const int m_frequency;
    Clock::time_point m_playedAt; // when the queue will be empty
};

} // namespace ovra::audio
