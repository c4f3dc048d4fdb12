/*
 * Changes a channel's frames in place with peaking filters and compressors, run one after another
 * by priority. Each Set checks its parameters before it stores anything, so a refused call leaves
 * the effect as it was, and works out the coefficients that Process then uses. The chain holds its
 * mutex through a whole Process call, so a change takes effect between blocks. Filter memory,
 * envelope and gain carry over between calls, so the blocks must arrive in playing order.
 */
#include "Audio/Mix/Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ovra::audio {
namespace {

constexpr float kLargestGain = 60.0f; // dB

// During silence a filter's state dwindles into denormal numbers, which are very slow; below this it is cleared.
constexpr float kInaudible = 1e-15f;

// Written so that NaN is outside every range.
bool IsWithin(float value, float lowest, float highest)
{
    return value >= lowest && value <= highest;
}

// Amplitude, not power: 20 dB gives 10, and -6 dB gives about 0.5.
float FromDecibels(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace

bool Equalizer::Set(const Parameters& parameters)
{
    // A bandwidth within range wins over fQ. Only when it is outside, such as 0, does fQ have to
    // be valid.
    const bool hasBandwidth = IsWithin(parameters.fBandwidth, 0.01f, 10.0f);
    if (parameters.lBand < 0 || parameters.lBand >= std::ssize(m_bands) || parameters.lChannel != BASS_BFX_CHANALL ||
        !(parameters.fCenter >= 1.0f) || !IsWithin(parameters.fGain, -kLargestGain, kLargestGain) ||
        !(hasBandwidth || IsWithin(parameters.fQ, 0.01f, 100.0f)))
        return false;

    Band& band = m_bands[static_cast<std::size_t>(parameters.lBand)];
    // No peak can be centred at or above half the rate, where the sine below reaches zero. At
    // 44100 Hz a centre of 22050 therefore resets the band, memory included, and still counts as
    // success.
    if (parameters.fCenter >= m_frequency / 2.0)
    {
        band = {};
        return true;
    }

    const double angle = 2 * std::numbers::pi * parameters.fCenter / m_frequency;
    const double sine = std::sin(angle);
    // The correction of the bandwidth for the warping of frequencies grows without bound towards half the rate.
    const double warp = std::min(angle / sine, 4.0);
    const double alpha = hasBandwidth ? sine * std::sinh(std::numbers::ln2 / 2 * parameters.fBandwidth * warp)
                                      : sine / (2 * parameters.fQ);
    // Half the decibels, because the gain at the centre is the square of this amplitude: 6 dB
    // gives 1.41 here and about 2 at the peak. At 0 dB the b and a coefficients match and the band
    // is flat.
    const double amplitude = FromDecibels(parameters.fGain / 2);
    const double a0 = 1 + alpha / amplitude;
    band.b0 = (1 + alpha * amplitude) / a0;
    band.b1 = band.a1 = -2 * std::cos(angle) / a0;
    band.b2 = (1 - alpha * amplitude) / a0;
    band.a2 = (1 - alpha / amplitude) / a0;
    // A band that returns to flat keeps running: cutting off its ringing would click.
    band.active = band.active || parameters.fGain != 0.0f;
    return true;
}

void Equalizer::Process(std::span<Frame> frames)
{
    for (Band& band : m_bands)
    {
        if (band.active)
            band.Process(frames);
    }
}

void Equalizer::Band::Process(std::span<Frame> frames)
{
    Band state = *this; // a copy can live in registers
    for (Frame& frame : frames)
    {
        const Pair in{frame.left, frame.right};
        const Pair out = b0 * in + b1 * state.in1 + b2 * state.in2 - a2 * state.out2 - a1 * state.out1;
        state.in2 = state.in1;
        state.in1 = in;
        state.out2 = state.out1;
        state.out1 = out;
        frame = {static_cast<float>(out[0]), static_cast<float>(out[1])};
    }
    // Clearing the outputs is enough: they feed back into themselves, while an old input drops out
    // after two frames.
    for (const int side : {0, 1})
    {
        if (std::fabs(state.out1[side]) + std::fabs(state.out2[side]) < kInaudible)
            state.out1[side] = state.out2[side] = 0;
    }
    *this = state;
}

bool Compressor::Set(const Parameters& parameters)
{
    constexpr float kShortestMs = 0.01f;
    constexpr float kLongestMs = 10000.0f;
    if (!IsWithin(parameters.fGain, -kLargestGain, kLargestGain) ||
        !IsWithin(parameters.fThreshold, -kLargestGain, 0.0f) || !(parameters.fRatio >= 1.0f) ||
        !IsWithin(parameters.fAttack, kShortestMs, kLongestMs) ||
        !IsWithin(parameters.fRelease, kShortestMs, kLongestMs) || parameters.lChannel != BASS_BFX_CHANALL)
        return false;

    // After the given time the envelope has gone about 63% of the way. 10 ms at 48000 Hz are 480
    // frames, which gives a share of about 0.0021; expm1 keeps such small results precise.
    const auto shareInOneFrame = [&](float ms) {
        return static_cast<float>(-std::expm1(-1000.0 / (ms * m_frequency)));
    };
    m_makeUp = FromDecibels(parameters.fGain);
    m_threshold = FromDecibels(parameters.fThreshold);
    // A ratio of 4 gives -0.75: at four times the threshold, 12 dB above it, the gain is 0.35 or
    // -9 dB, which leaves 3 dB. A ratio of 1 gives 0 and changes nothing.
    m_slope = 1.0f / parameters.fRatio - 1.0f;
    m_attack = shareInOneFrame(parameters.fAttack);
    m_release = shareInOneFrame(parameters.fRelease);
    return true;
}

void Compressor::Process(std::span<Frame> frames)
{
    // The gain is worked out once in so many frames, well within the attack time, and interpolated between.
    constexpr std::size_t kStride = 32;
    while (!frames.empty())
    {
        const std::span<Frame> stride = frames.first(std::min(kStride, frames.size()));
        frames = frames.subspan(stride.size());

        float envelope = m_envelope;
        for (const Frame& frame : stride)
        {
            // The floor keeps the envelope from decaying into denormal numbers during silence.
            const float peak = std::max({std::fabs(frame.left), std::fabs(frame.right), kInaudible});
            envelope += (peak - envelope) * (peak > envelope ? m_attack : m_release);
        }
        m_envelope = envelope;

        const float target = m_makeUp * (envelope > m_threshold ? std::pow(envelope / m_threshold, m_slope) : 1.0f);
        // Divided by the real length, so that a short last stride also arrives at the target.
        const float step = (target - m_gain) / static_cast<float>(stride.size());
        float gain = m_gain;
        for (Frame& frame : stride)
        {
            gain += step;
            frame = {frame.left * gain, frame.right * gain};
        }
        // Set to the target itself, so that rounding in the steps does not add up over strides.
        m_gain = target;
    }
}

bool EffectChain::Add(AudioHandle handle, AudioEffect type, int priority)
{
    if (type != BASS_FX_BFX_PEAKEQ && type != BASS_FX_BFX_COMPRESSOR2)
        return false;
    Link link{handle, priority, Equalizer{m_frequency}};
    if (type == BASS_FX_BFX_COMPRESSOR2)
        link.effect = Compressor{m_frequency};

    const std::lock_guard lock{m_mutex};
    // Equal priorities keep the order in which they were added: a new 3 goes behind the others in
    // 5, 3, 3.
    m_links.insert(std::ranges::upper_bound(m_links, priority, std::greater{}, &Link::priority), link);
    return true;
}

bool EffectChain::Remove(AudioHandle handle)
{
    const std::lock_guard lock{m_mutex};
    return std::erase_if(m_links, [&](const Link& link) { return link.handle == handle; }) > 0;
}

AudioError EffectChain::Set(AudioHandle handle, const void* parameters)
{
    const std::lock_guard lock{m_mutex};
    const auto link = std::ranges::find(m_links, handle, &Link::handle);
    if (link == m_links.end())
        return AudioError::BadHandle;
    // The stored effect decides how the pointer is read, so the caller must pass the structure
    // that belongs to the type given to Add.
    const auto set = [&]<typename Effect>(Effect& effect) {
        return effect.Set(*static_cast<const typename Effect::Parameters*>(parameters));
    };
    return parameters && std::visit(set, link->effect) ? AudioError::None : AudioError::BadArgument;
}

void EffectChain::Process(std::span<Frame> frames)
{
    const std::lock_guard lock{m_mutex};
    for (Link& link : m_links)
        std::visit([&](auto& effect) { effect.Process(frames); }, link.effect);
}

} // namespace ovra::audio
