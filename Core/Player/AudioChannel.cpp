#include "Player/AudioChannel.h"

#include "Base/File.h"

#include <algorithm>
#include <limits>

namespace ovra {
namespace {

constexpr double kLargestInt = std::numeric_limits<int>::max();

unsigned BytesToMilliseconds(AudioHandle channel, std::int64_t bytes)
{
    if (bytes <= 0)
        return 0;
    return static_cast<unsigned>(std::clamp(BASS_ChannelBytes2Seconds(channel, bytes) * 1000.0, 0.0, kLargestInt));
}

} // namespace

AudioHandle OpenFileChannel(const std::wstring& path, std::uint32_t flags)
{
    constexpr std::uint32_t kModuleFlags =
        BASS_MUSIC_PRESCAN | BASS_MUSIC_POSRESET | BASS_MUSIC_FT2MOD | BASS_MUSIC_RAMP;

    if (const AudioHandle stream = BASS_StreamCreateFile(path.c_str(), flags | BASS_UNICODE))
        return stream;
    return BASS_MusicLoad(path.c_str(), flags | BASS_UNICODE | kModuleFlags);
}

std::optional<unsigned> MeasureFile(const std::wstring& path)
{
    const AudioHandle channel = OpenFileChannel(path, BASS_STREAM_DECODE);
    if (!channel)
    {
        // The audio library does not tell a file that it cannot play from one that it cannot read.
        const DWORD error = TryReadingFile(path);
        if (error != ERROR_SUCCESS && !IsMissingError(path, error))
            return std::nullopt;
        return 0u;
    }
    const unsigned length = GetChannelLength(channel);
    BASS_StreamFree(channel);
    return length;
}

unsigned GetChannelPosition(AudioHandle channel)
{
    return BytesToMilliseconds(channel, BASS_ChannelGetPosition(channel));
}

unsigned GetChannelLength(AudioHandle channel)
{
    return BytesToMilliseconds(channel, BASS_ChannelGetLength(channel));
}

std::int64_t MillisecondsToBytes(AudioHandle channel, unsigned milliseconds)
{
    return BASS_ChannelSeconds2Bytes(channel, milliseconds / 1000.0);
}

int EstimateBitrate(AudioHandle channel)
{
    const bool endless = BASS_ChannelGetLength(channel) < 0;
    const unsigned milliseconds = endless ? GetChannelPosition(channel) : GetChannelLength(channel);
    const std::int64_t bytes = BASS_StreamGetFilePosition(channel, endless ? BASS_FILEPOS_CURRENT : BASS_FILEPOS_END);
    if (milliseconds == 0 || bytes <= 0)
        return 0;

    const double kilobits = static_cast<double>(bytes) * 8.0 / milliseconds + 0.5;
    return static_cast<int>(std::min(kilobits, kLargestInt / 1000)) * 1000;
}

} // namespace ovra
