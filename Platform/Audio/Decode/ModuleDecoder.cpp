/*
 * Loads a tracker module into libopenmpt and renders it as stereo float frames at the frequency
 * the caller asks for. OpenModuleDecoder checks the size and the first bytes before it reads the
 * whole source into memory, then hands the song to a ModuleDecoder. Reading and seeking both
 * render into the one m_block, so a span from Read holds only until the next Read or Seek.
 */
#include "Audio/Decode/ModuleDecoder.h"

#include "Audio/Decode/Probe.h"
#include "Audio/Decode/TagList.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ovra::audio {
namespace {

// Bounds the buffer that OpenModuleDecoder allocates for the whole source.
constexpr std::int64_t kLargestModule = 256 * 1024 * 1024;

struct OpenMptDeleter
{
    void operator()(openmpt_module* song) const { openmpt_module_destroy(song); }
    void operator()(const char* text) const { openmpt_free_string(text); }
};

template <typename T>
using OpenMptPtr = std::unique_ptr<T, OpenMptDeleter>;

class ModuleDecoder final : public Decoder
{
public:
    ModuleDecoder(OpenMptPtr<openmpt_module> song, int frequency) : m_song(std::move(song))
    {
        m_info = {.frequency = frequency, .channels = 2};
        // Patterns that are too tangled to follow give infinity.
        if (const double seconds = openmpt_module_get_duration_seconds(m_song.get()); std::isfinite(seconds))
            m_info.frames = ToFrames(seconds);
        if (const OpenMptPtr<const char> title{openmpt_module_get_metadata(m_song.get(), "title")})
            AppendTag(m_name, title.get());
    }

    SoundInfo Info() const override { return m_info; }
    std::span<const Frame> Read() override { return Render(m_block.size()); }

    void Seek(std::int64_t frame) override
    {
        // The library lands on the next row that begins, so it is aimed earlier, and the rest is played unheard.
        const double seconds = static_cast<double>(frame) / m_info.frequency;
        std::int64_t rest = 0;
        // Takes the first landing that is not past the target; the last lead reaches back to the
        // very start. At 48000 Hz, frame 480000 is 10 s, so 9.75 s is asked for first. Landing at
        // 9.9 s leaves 4800 frames to skip, while 10.1 s gives -4800 and leads to a try at 8 s.
        for (const double lead : {0.25, 2.0, seconds})
        {
            rest = frame - ToFrames(openmpt_module_set_position_seconds(m_song.get(), std::max(seconds - lead, 0.0)));
            if (rest >= 0)
                break;
        }
        // Skips at most a block at a time: 4800 frames take four blocks of 1024 and one of 704. An
        // empty block means the song is over, and ends the loop.
        while (rest > 0)
        {
            const auto skipped = Render(static_cast<std::size_t>(std::min<std::int64_t>(rest, m_block.size())));
            rest = skipped.empty() ? 0 : rest - std::ssize(skipped);
        }
    }

    const char* Tags(AudioTag kind) const override
    {
        return kind == BASS_TAG_MUSIC_NAME && !m_name.empty() ? m_name.c_str() : nullptr;
    }

private:
    std::int64_t ToFrames(double seconds) const { return std::llround(seconds * m_info.frequency); }

    // Counts in frames, not samples, and `count` must not exceed the size of m_block. The span is
    // shorter than asked for, or empty, at the song's end.
    std::span<const Frame> Render(std::size_t count)
    {
        auto* samples = reinterpret_cast<float*>(m_block.data());
        return {m_block.data(),
                openmpt_module_read_interleaved_float_stereo(m_song.get(), m_info.frequency, count, samples)};
    }

    OpenMptPtr<openmpt_module> m_song;
    SoundInfo m_info;
    std::string m_name;
    std::array<Frame, 1024> m_block;
};

} // namespace

bool LooksLikeModule(ByteSource& source)
{
    std::vector<std::uint8_t> buffer(openmpt_probe_file_header_get_recommended_size());
    if (!source.Seek(0))
        return false;
    const auto head = ReadFully(source, buffer);
    // Anything but a plain failure counts, even a wish for more data, so loading may still fail
    // after a true.
    return openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, head.data(), head.size(),
                                     static_cast<std::uint64_t>(source.Size()), openmpt_log_func_silent, nullptr,
                                     openmpt_error_func_ignore, nullptr, nullptr,
                                     nullptr) != OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE;
}

std::unique_ptr<Decoder> OpenModuleDecoder(ByteSource& source, int frequency, bool withSamples)
{
    // The probe has moved the source, hence the second seek to 0.
    if (source.Size() <= 0 || source.Size() > kLargestModule || !LooksLikeModule(source) || !source.Seek(0))
        return nullptr;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(source.Size()));
    const auto file = ReadFully(source, buffer);

    const openmpt_module_initial_ctl settings[] = {
        {"load.skip_samples", withSamples ? "0" : "1"},
        {"seek.sync_samples", "1"}, // a note that began before the target is sounding there
        {"play.at_end", "stop"},
        {nullptr, nullptr},
    };
    OpenMptPtr<openmpt_module> song{
        openmpt_module_create_from_memory2(file.data(), file.size(), openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, settings)};
    return song ? std::make_unique<ModuleDecoder>(std::move(song), frequency) : nullptr;
}

} // namespace ovra::audio
