// What the tests of the audio library's exported calls share.
#pragma once

#include "Audio/OvraAudio.h"
#include "Support/HostTools.h"
#include "Support/Sound.h"
#include "Support/Wait.h"

#include <gmock/gmock.h>

#include <atomic>

namespace ovra::test {

// The channel is freed at the end of the scope.
class ScopedChannel
{
public:
    explicit ScopedChannel(AudioHandle handle) : m_handle(handle) {}
    ScopedChannel(const ScopedChannel&) = delete;
    ScopedChannel& operator=(const ScopedChannel&) = delete;
    ~ScopedChannel() { BASS_StreamFree(m_handle); }

    operator AudioHandle() const { return m_handle; }

private:
    AudioHandle m_handle;
};

// Has the add-ons loaded, and closes the output after each test.
class AudioTest : public testing::Test
{
protected:
    AudioTest();
    ~AudioTest() override { BASS_Free(); }

    // Encodes an expression of ffmpeg's "aevalsrc" filter, such as "sin(2*PI*440*t):d=2".
    std::filesystem::path Encode(const std::filesystem::path& name, const std::string& signal,
                                 const Command& options = {}) const;

    TempFolder m_folder;
};

// Counts the calls of a sync, and notes where the channel was at the latest.
struct SyncProbe
{
    AudioHandle Watch(AudioHandle channel, AudioSync type, double atSeconds = 0);

    std::atomic<int> calls = 0;
    std::atomic<double> seconds = -1;
};

std::wstring AddOnPath(const wchar_t* name);
AudioHandle OpenToDecode(const std::filesystem::path& file);

// The next sound of a decoding channel.
Sound Decode(AudioHandle channel, double mostSeconds = 60);

double LengthOf(AudioHandle channel);
double PositionOf(AudioHandle channel);
bool SeekTo(AudioHandle channel, double seconds);
bool WaitForActivity(AudioHandle channel, AudioActivity activity);
std::vector<std::string> TagsOf(AudioHandle channel, AudioTag kind);
std::vector<std::string> StringsOf(const char* tagList);

// Sets all ten bands, as the player does.
bool SetBands(AudioHandle equalizer, const std::array<float, 10>& gains);

inline constexpr BASS_BFX_COMPRESSOR2 kPlayerCompressor{2.0f, -4.0f, 5.0f, 2.2f, 400.0f, BASS_BFX_CHANALL};

} // namespace ovra::test
