/*
 * Writes sine tones as 16-bit WAV files, and turns audio files back into float samples whose
 * loudness, pitch, gaps and jumps can be measured. Decoding goes through ffmpeg to raw bytes and
 * then into a Sound, whose samples are interleaved, one per channel in each frame. Questions about
 * silence look at whole frames, while those about level and pitch first mix the channels to mono.
 * Cutting, trimming and picking a channel return new sounds and leave the source as it was, so
 * they can be chained before measuring.
 */
#include "Support/Sound.h"

#include "Support/HostTools.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <numeric>

namespace ovra::test {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Negative samples arrive wrapped to unsigned, so their low bytes are already two's complement: -2
// in two bytes becomes FE FF.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int index = 0; index < size; ++index)
        bytes += static_cast<char>(value >> (8 * index));
}

std::size_t FrameCount(const Sound& sound)
{
    return sound.samples.size() / sound.channels;
}

// Both ends are clamped, so a range past the end is cut short and a reversed one gives an empty
// sound.
Sound Frames(const Sound& sound, std::size_t from, std::size_t to)
{
    to = std::min(to, FrameCount(sound));
    const auto begin = sound.samples.begin();
    return {{begin + std::min(from, to) * sound.channels, begin + to * sound.channels}, sound.rate, sound.channels};
}

// The span points into the sound's own samples, so it must not outlive them.
std::span<const float> Frame(const Sound& sound, std::size_t index)
{
    return std::span{sound.samples}.subspan(index * sound.channels, sound.channels);
}

bool IsAudible(std::span<const float> frame)
{
    return std::ranges::any_of(frame, [](float sample) { return std::abs(sample) >= Sound::kSilence; });
}

std::vector<double> Mono(const Sound& sound)
{
    std::vector<double> mono(FrameCount(sound));
    for (std::size_t index = 0; index < mono.size(); ++index)
    {
        const auto frame = Frame(sound, index);
        // Starting from 0.0 makes the sum run in double rather than float.
        mono[index] = std::accumulate(frame.begin(), frame.end(), 0.0) / sound.channels;
    }
    return mono;
}

// With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// One bin of a Fourier transform under a Hann window, scaled to a sine's peak.
double Amplitude(std::span<const double> block, double turnsPerSample)
{
    std::complex<double> sum;
    for (std::size_t index = 0; index < block.size(); ++index)
    {
        const double window = 1 - std::cos(kTurn * index / block.size());
        sum += block[index] * window * std::polar(1.0, kTurn * turnsPerSample * index);
    }
    // The window averages 1 and a sine of peak A sums to about A * size / 2, hence the factor 2.
    return 2 * std::abs(sum) / block.size();
}

} // namespace

std::filesystem::path WriteTone(const std::filesystem::path& file, const Tone& tone)
{
    constexpr int kSampleSize = 2;
    const int frames = static_cast<int>(std::lround(tone.seconds * tone.rate));
    const int frameSize = tone.channels * kSampleSize;

    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data header make 36.
    AppendLittleEndian(bytes, 36 + frames * frameSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, /* PCM */ 1, 2);
    AppendLittleEndian(bytes, tone.channels, 2);
    AppendLittleEndian(bytes, tone.rate, 4);
    AppendLittleEndian(bytes, tone.rate * frameSize, 4);
    AppendLittleEndian(bytes, frameSize, 2);
    AppendLittleEndian(bytes, kSampleSize * 8, 2);
    bytes += "data";
    AppendLittleEndian(bytes, frames * frameSize, 4);
    for (int frame = 0; frame < frames; ++frame)
    {
        const long sample = std::lround(INT16_MAX * tone.level * std::sin(kTurn * tone.pitch * frame / tone.rate));
        for (int channel = 0; channel < tone.channels; ++channel)
            AppendLittleEndian(bytes, sample, kSampleSize);
    }
    WriteBytes(file, bytes);
    return file;
}

double Sound::Seconds() const
{
    return static_cast<double>(FrameCount(*this)) / rate;
}

Sound Sound::Channel(int index) const
{
    Sound single{{}, rate, 1};
    for (std::size_t frame = 0; frame < FrameCount(*this); ++frame)
        single.samples.push_back(Frame(*this, frame)[index]);
    return single;
}

Sound Sound::Slice(double fromSeconds, double toSeconds) const
{
    const auto frameAt = [this](double seconds) { return std::lround(std::clamp(seconds, 0.0, Seconds()) * rate); };
    return Frames(*this, frameAt(fromSeconds), frameAt(toSeconds));
}

Sound Sound::Trimmed() const
{
    std::size_t from = 0;
    std::size_t to = FrameCount(*this);
    while (from < to && !IsAudible(Frame(*this, from)))
        ++from;
    while (from < to && !IsAudible(Frame(*this, to - 1)))
        --to;
    return Frames(*this, from, to);
}

// The end of the last audible frame, or 0 if all is silent.
double Sound::LastSoundAt() const
{
    std::size_t end = FrameCount(*this);
    while (end > 0 && !IsAudible(Frame(*this, end - 1)))
        --end;
    return static_cast<double>(end) / rate;
}

double Sound::Peak() const
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

double Sound::Level() const
{
    const std::vector<double> mono = Mono(*this);
    const double energy = std::inner_product(mono.begin(), mono.end(), mono.begin(), 0.0);
    // A sine's mean square is half its squared peak, so doubling it gives the peak. Channels in
    // opposite phase cancel in the mix.
    return mono.empty() ? 0 : std::sqrt(2 * energy / mono.size());
}

double Sound::LevelAt(double pitch) const
{
    const std::vector<double> mono = Mono(*this);
    // Blocks last a tenth of a second, 4410 samples at 44100, or the whole sound if it is shorter.
    // A partial block at the end is left out, and an empty sound must skip the loop, as its step
    // would be 0.
    const std::size_t length = std::min<std::size_t>(rate / 10, mono.size());
    std::vector<double> levels;
    for (std::size_t start = 0; length > 0 && start + length <= mono.size(); start += length)
        levels.push_back(Amplitude(std::span{mono}.subspan(start, length), pitch / rate));
    return Median(std::move(levels));
}

double Sound::Pitch() const
{
    // A rise through zero counts only after a clear trough, so that noise around zero adds no periods.
    const double trough = -std::max(kSilence, Level() / 4);
    const std::vector<double> mono = Mono(*this);
    std::vector<double> rises;
    bool armed = false;
    for (std::size_t index = 1; index < mono.size(); ++index)
    {
        armed = armed || mono[index - 1] < trough;
        if (armed && mono[index] >= 0)
        {
            // The crossing is placed between the two samples by a straight line: from -0.1 to 0.3
            // it lies 0.75 of a sample before index. While armed, the previous sample is below
            // zero, so the divisor is positive.
            rises.push_back(index - mono[index] / (mono[index] - mono[index - 1]));
            armed = false;
        }
    }

    // Measuring several periods at a time evens out the jitter of a lossy coder.
    constexpr std::size_t kPeriods = 8;
    std::vector<double> pitches;
    // Eight periods spanning 800 samples at 44100 give 441 Hz. Fewer than nine rises leave no
    // value, and the pitch is 0.
    for (std::size_t index = kPeriods; index < rises.size(); ++index)
        pitches.push_back(kPeriods * rate / (rises[index] - rises[index - kPeriods]));
    return Median(std::move(pitches));
}

double Sound::LongestGap() const
{
    // Silence before the first and after the last audible frame is no gap.
    const Sound trimmed = Trimmed();
    std::size_t longest = 0;
    std::size_t current = 0;
    for (std::size_t frame = 0; frame < FrameCount(trimmed); ++frame)
    {
        current = IsAudible(Frame(trimmed, frame)) ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return static_cast<double>(longest) / rate;
}

double Sound::LargestStep() const
{
    float largest = 0;
    // Samples one frame apart belong to the same channel.
    for (std::size_t index = channels; index < samples.size(); ++index)
        largest = std::max(largest, std::abs(samples[index] - samples[index - channels]));
    return largest;
}

Sound DecodeWithFfmpeg(const std::filesystem::path& file)
{
    // The rate and channel count asked for here must match a Sound's defaults, because
    // SoundFromBytes fills in only the samples.
    return SoundFromBytes(Ffmpeg({"-i", file, "-f", "f32le", "-ar", 44100, "-ac", 2, "-"}));
}

Sound SoundFromBytes(std::span<const char> bytes)
{
    Sound sound;
    // Rounds down to whole frames: with two channels, 23 bytes hold 5 floats, of which 4 are kept.
    sound.samples.resize(bytes.size() / sizeof(float) / sound.channels * sound.channels);
    std::copy_n(bytes.data(), sound.samples.size() * sizeof(float), reinterpret_cast<char*>(sound.samples.data()));
    return sound;
}

} // namespace ovra::test
