/*
 * Runs parec in the background on the monitor of the device "out" and reads its growing output
 * file back as sound. Positions are byte offsets into that file and fall on whole frames, so that
 * Read can cut the file at them. The waiting methods listen to fresh stretches until one passes.
 */
#include "Support/Recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace ovra::test {
namespace {

constexpr int kRate = 44100;
// One float for each of the two channels makes 8 bytes, so a second of sound takes 44100 * 8 =
// 352800 bytes.
constexpr std::size_t kFrameSize = 2 * sizeof(float);

} // namespace

Recorder::Recorder()
    : m_capture{
          {"parec", "--device=out.monitor", "--format=float32le", "--rate", kRate, "--channels=2", "--latency-msec=30"}}
{
    EXPECT_TRUE(WaitUntil([this] { return Size() > 0; }))
        << "Nothing can be recorded; is this running under Tools/desktop? " << m_capture.Errors();
    m_start = Size();
}

Sound Recorder::Recorded() const
{
    return Read(m_start, Size());
}

Sound Recorder::Listen(double seconds) const
{
    const std::size_t from = Size();
    // Rounded in frames before the multiplication, so the end stays on a frame boundary: 0.2 s is
    // 8820 frames, or 70560 bytes.
    const std::size_t to = from + std::lround(seconds * kRate) * kFrameSize;
    // The stretch takes its own length to record, so the patience comes on top of that.
    const auto timeout = kPatience + std::chrono::milliseconds{std::lround(seconds * 1000)};
    EXPECT_TRUE(WaitUntil([&] { return Size() >= to; }, timeout)) << "The recording stalled. " << m_capture.Errors();
    return Read(from, to);
}

bool Recorder::WaitFor(const std::function<bool(const Sound&)>& test, std::chrono::milliseconds timeout) const
{
    constexpr double kStretchSeconds = 0.2;
    return WaitUntil([&] { return test(Listen(kStretchSeconds)); }, timeout);
}

bool Recorder::WaitForPitch(double pitch) const
{
    return WaitFor([pitch](const Sound& sound) { return std::abs(sound.Pitch() - pitch) <= 0.02 * pitch; });
}

bool Recorder::WaitForSilence() const
{
    return WaitFor(&Sound::IsSilent);
}

std::size_t Recorder::Size() const
{
    std::error_code error;
    const auto size = std::filesystem::file_size(m_capture.OutputFile(), error);
    // The file may end inside a frame that is still being written: 20 bytes count as 16.
    return error ? 0 : size / kFrameSize * kFrameSize;
}

Sound Recorder::Read(std::size_t from, std::size_t to) const
{
    std::vector<char> bytes(to - from);
    std::ifstream capture{m_capture.OutputFile(), std::ios::binary};
    capture.seekg(from).read(bytes.data(), bytes.size());
    return SoundFromBytes(std::span{bytes}.first(capture.gcount()));
}

} // namespace ovra::test
