// An audio add-on that reads its sound from a named pipe. The pipe stands in for a file on a share: the test decides
// when that answers, if ever. It sends one byte, and the sound is then a minute of silence. The decoder keeps the pipe
// open, so the test sees its end of the pipe break when the channel made from it has been freed.
#include "Audio/AddOns/AddOn.h"
#include "Base/Handles.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ovra::audio {
namespace {

constexpr std::wstring_view kPipeFolder = L"\\\\.\\pipe\\";
constexpr int kFrequency = 44100;
constexpr std::int64_t kFrames = 60 * kFrequency;

class PipeDecoder final : public Decoder
{
public:
    explicit PipeDecoder(UniqueHandle pipe) : m_pipe(std::move(pipe)) {}

    SoundInfo Info() const override { return {.frequency = kFrequency, .channels = 2, .frames = kFrames}; }

    std::span<const Frame> Read() override
    {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(m_silence.size(), kFrames - m_position));
        m_position += static_cast<std::int64_t>(count);
        return {m_silence.data(), count};
    }

    void Seek(std::int64_t frame) override { m_position = std::clamp<std::int64_t>(frame, 0, kFrames); }

private:
    UniqueHandle m_pipe;
    std::int64_t m_position = 0;
    std::array<Frame, 1024> m_silence{};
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
    return std::make_unique<PipeDecoder>(std::move(pipe));
}

constexpr AddOn kAddOn{.openPath = OpenPath};

} // namespace

extern "C" __declspec(dllexport) const AddOn* OvraAudioGetAddOn()
{
    return &kAddOn;
}

} // namespace ovra::audio
