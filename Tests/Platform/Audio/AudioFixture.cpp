/*
 * Gives the audio tests a common start and measurements in seconds. The fixture's constructor
 * loads both add-ons before a test body runs, Encode has ffmpeg turn a formula into a file in the
 * test's folder, and OpenToDecode and Decode bring the sound back as floats. The helpers for
 * length, position and seeking convert between the library's bytes and seconds, so a test need not
 * know a channel's sample format.
 */
#include "AudioFixture.h"

#include "Base/File.h"

namespace ovra::test {

AudioTest::AudioTest()
{
    EXPECT_NE(BASS_PluginLoad(AddOnPath(L"bass-codecs.dll").c_str()), 0u);
    EXPECT_NE(BASS_PluginLoad(AddOnPath(L"bass-cdaudio.dll").c_str()), 0u);
    BASS_SetConfig(BASS_CONFIG_VERIFY, 0x10000);
}

std::filesystem::path AudioTest::Encode(const std::filesystem::path& name, const std::string& signal,
                                        const Command& options) const
{
    Command command{"-f", "lavfi", "-i", "aevalsrc=" + signal};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(m_folder / name);
    Ffmpeg(command);
    return m_folder / name;
}

AudioHandle SyncProbe::Watch(AudioHandle channel, AudioSync type, double atSeconds)
{
    // A lambda without captures converts to a plain function pointer, so the probe travels as the
    // user pointer and has to outlive the sync. The position is stored before the count rises, so
    // whoever sees a new count finds a position at least as recent.
    const auto note = [](AudioHandle, AudioHandle source, std::uint32_t, void* self) {
        static_cast<SyncProbe*>(self)->seconds = PositionOf(source);
        ++static_cast<SyncProbe*>(self)->calls;
    };
    return BASS_ChannelSetSync(channel, type, BASS_ChannelSeconds2Bytes(channel, atSeconds), note, this);
}

std::wstring AddOnPath(const wchar_t* name)
{
    return std::filesystem::path{ModulePath()}.parent_path() / L"Plugins" / L"BASS" / name;
}

AudioHandle OpenToDecode(const std::filesystem::path& file)
{
    return BASS_StreamCreateFile(file.c_str(), BASS_UNICODE | BASS_STREAM_DECODE);
}

Sound Decode(AudioHandle channel, double mostSeconds)
{
    AudioChannelInfo info{};
    if (!BASS_ChannelGetInfo(channel, &info))
        return {};
    // Room for two floats per frame, whatever info.channels says: half a second at 44100 Hz takes
    // 44100 floats.
    Sound sound{std::vector<float>(2 * static_cast<std::size_t>(mostSeconds * info.frequency)),
                static_cast<int>(info.frequency)};
    const auto size = static_cast<std::uint32_t>(sound.samples.size() * sizeof(float));
    const int written = BASS_ChannelGetData(channel, sound.samples.data(), size | BASS_DATA_FLOAT);
    // A negative result, which marks a failure, becomes an empty sound.
    sound.samples.resize(static_cast<std::size_t>(std::max(written, 0)) / sizeof(float));
    return sound;
}

double LengthOf(AudioHandle channel)
{
    return BASS_ChannelBytes2Seconds(channel, BASS_ChannelGetLength(channel));
}

double PositionOf(AudioHandle channel)
{
    return BASS_ChannelBytes2Seconds(channel, BASS_ChannelGetPosition(channel));
}

bool SeekTo(AudioHandle channel, double seconds)
{
    return BASS_ChannelSetPosition(channel, BASS_ChannelSeconds2Bytes(channel, seconds));
}

bool WaitForActivity(AudioHandle channel, AudioActivity activity)
{
    return WaitUntil([&] { return BASS_ChannelIsActive(channel) == activity; });
}

std::vector<std::string> TagsOf(AudioHandle channel, AudioTag kind)
{
    return StringsOf(BASS_ChannelGetTags(channel, kind));
}

std::vector<std::string> StringsOf(const char* tagList)
{
    std::vector<std::string> strings;
    // Each string ends in a null, and an empty string ends the list. A null pointer gives no
    // strings.
    while (tagList && *tagList)
        tagList += strings.emplace_back(tagList).size() + 1;
    return strings;
}

bool SetBands(AudioHandle equalizer, const std::array<float, 10>& gains)
{
    bool accepted = true;
    for (int band = 0; band < 10; ++band)
    {
        const BASS_BFX_PEAKEQ parameters{
            band, 1.0f, 0.0f, static_cast<float>(32 << band), gains[band], BASS_BFX_CHANALL};
        // A refused band does not keep the later ones from being set.
        accepted &= BASS_FXSetParameters(equalizer, &parameters);
    }
    return accepted;
}

} // namespace ovra::test
