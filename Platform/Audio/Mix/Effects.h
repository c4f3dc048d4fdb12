// The equaliser and the compressor, and the chain in which a channel's effects run.
#pragma once

#include "Audio/Decode/Decoder.h"

#include <array>
#include <mutex>
#include <variant>
#include <vector>

namespace ovra::audio {

// Ten peaking filters in a row.
class Equalizer
{
public:
    using Parameters = BASS_BFX_PEAKEQ;

    explicit Equalizer(int frequency) : m_frequency(frequency) {}

    bool Set(const Parameters& parameters);
    void Process(std::span<Frame> frames);

private:
    // Both sides in one register. Single precision would be audibly coarse for the lowest bands.
    using Pair = double __attribute__((vector_size(16), aligned(8)));

    // A biquad in direct form I, which takes changes of its coefficients without a click.
    struct Band
    {
        bool active = false;
        double b0, b1, b2, a1, a2;
        Pair in1{}, in2{}, out1{}, out2{};

        void Process(std::span<Frame> frames);
    };

    int m_frequency;
    std::array<Band, 10> m_bands{};
};

// Follows the louder side, so that the stereo image stays where it is.
class Compressor
{
public:
    using Parameters = BASS_BFX_COMPRESSOR2;

    explicit Compressor(int frequency) : m_frequency(frequency) {}

    bool Set(const Parameters& parameters);
    void Process(std::span<Frame> frames);

private:
    int m_frequency;
    float m_makeUp = 1.0f;
    float m_threshold = 1.0f;
    float m_slope = 0.0f;   // the gain above the threshold is (level / threshold) to this power
    float m_attack = 1.0f;  // share of the way to a higher peak that the envelope goes in one frame
    float m_release = 1.0f; // likewise to a lower one
    float m_envelope = 0.0f;
    float m_gain = 1.0f;
};

// May be changed on one thread while it runs on another.
class EffectChain
{
public:
    explicit EffectChain(int frequency) : m_frequency(frequency) {}

    bool Add(AudioHandle handle, AudioEffect type, int priority);
    bool Remove(AudioHandle handle);
    AudioError Set(AudioHandle handle, const void* parameters);
    void Process(std::span<Frame> frames);

private:
    struct Link
    {
        AudioHandle handle;
        int priority;
        std::variant<Equalizer, Compressor> effect;
    };

    const int m_frequency;
    std::mutex m_mutex;
    std::vector<Link> m_links; // highest priority first
};

} // namespace ovra::audio
