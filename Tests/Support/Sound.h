// Test signals, and measurements of sound that was decoded or recorded.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace ovra::test {

struct Tone
{
    double pitch = 440; // hertz
    double seconds = 2;
    double level = 0.5; // peak, of a full scale of 1
    int rate = 44100;
    int channels = 2;
};

// Writes a sine as a 16-bit WAV file, and returns the file's path.
std::filesystem::path WriteTone(const std::filesystem::path& file, const Tone& tone = {});

// Interleaved samples. The measurements are of the mean of all channels; Channel() picks one.
struct Sound
{
    static constexpr double kSilence = 0.001; // -60 dB

    std::vector<float> samples;
    int rate = 44100;
    int channels = 2;

    double Seconds() const;

    Sound Channel(int index) const; // 0 is the left
    Sound Slice(double fromSeconds, double toSeconds) const;
    Sound Trimmed() const;      // without the silence at either end
    double LastSoundAt() const; // the end of its last audible frame, in seconds from its start; 0 for silence

    double Peak() const; // of any channel
    bool IsSilent() const { return Peak() < kSilence; }

    // The peak of a sine of the same power, so a tone written at 0.5 measures 0.5.
    double Level() const;
    // The level of one pitch among others. It is the median over tenths of a second, which a drop-out does not move.
    double LevelAt(double pitch) const;
    // The pitch of a single tone in hertz, from the median length of its periods; 0 for silence.
    double Pitch() const;

    // The longest silence that has sound on both sides, in seconds.
    double LongestGap() const;
    // The largest jump between neighbouring samples: a click. A clean sine has 2 pi x level x pitch / rate.
    double LargestStep() const;
};

// A file as ffmpeg decodes it, at 44,100 Hz in stereo.
Sound DecodeWithFfmpeg(const std::filesystem::path& file);

// Interleaved 32-bit floats, at 44,100 Hz in stereo.
Sound SoundFromBytes(std::span<const char> bytes);

} // namespace ovra::test
