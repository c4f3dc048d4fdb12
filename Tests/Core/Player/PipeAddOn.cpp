// An audio add-on that reads its sound from a named pipe. The pipe stands in for a file on a share: the test decides
// when that answers, if ever. It sends one byte, and the sound is then a minute of silence. The decoder keeps the pipe
// open, so the test sees its end of the pipe break when the channel made from it has been freed.
//
// A pipe whose name ends in ".live" goes on being read while it plays, as a file on a share is: each further byte is
// a second of a 1 kHz tone, and the sound ends when the pipe breaks.
#include "Audio/AddOns/AddOn.h"
#include "Base/Handles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace ovra::audio {
namespace {

constexpr std::wstring_view kPipeFolder = L"\\\\.\\pipe\\";
constexpr std::wstring_view kLiveEnding = L".live";
constexpr int kFrequency = 44100;
constexpr std::int64_t kFrames = 60 * kFrequency;

class PipeDecoder final : public Decoder
{
public:
    PipeDecoder(UniqueHandle pipe, bool live) : m_pipe(std::move(pipe)), m_live(live) {}

    SoundInfo Info() const override
    {
        return {.frequency = kFrequency, .channels = 2, .frames = m_live ? kUnknown : kFrames};
    }

    std::span<const Frame> Read() override
    {
        if (m_live)
            return ReadTone();
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(m_silence.size(), kFrames - m_position));
        m_position += static_cast<std::int64_t>(count);
        return {m_silence.data(), count};
    }

    void Seek(std::int64_t frame) override { m_position = std::clamp<std::int64_t>(frame, 0, kFrames); }

private:
    // Waits in ReadFile for as long as the other end neither writes nor goes away.
    std::span<const Frame> ReadTone()
    {
        std::uint8_t byte = 0;
        DWORD count = 0;
        if (!ReadFile(m_pipe.get(), &byte, 1, &count, nullptr) || count == 0)
            return {};
        if (m_tone.empty())
        {
            m_tone.resize(kFrequency);
            for (std::size_t index = 0; index < m_tone.size(); ++index)
            {
                const auto sample =
                    static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * index / kFrequency));
                m_tone[index] = {sample, sample};
            }
        }
        return m_tone;
    }

    UniqueHandle m_pipe;
    const bool m_live;
    std::int64_t m_position = 0;
    std::array<Frame, 1024> m_silence{};
    std::vector<Frame> m_tone;
};

// Waits in ReadFile for as long as the other end neither writes nor goes away.
std::unique_ptr<Decoder> OpenPath(const wchar_t* path)
{
    if (!std::wstring_view{path}.starts_with(kPipeFolder))
        return nullptr;
    UniqueHandle pipe{CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    std::uint8_t byte = 0;
    DWORD count = 0;
    if (!pipe || !ReadFile(pipe.get(), &byte, 1, &count, nullptr) || count == 0)
        return nullptr;
    return std::make_unique<PipeDecoder>(std::move(pipe), std::wstring_view{path}.ends_with(kLiveEnding));
}

constexpr AddOn kAddOn{.openPath = OpenPath};

} // namespace

extern "C" __declspec(dllexport) const AddOn* OvraAudioGetAddOn()
{
    return &kAddOn;
}

} // namespace ovra::audio
