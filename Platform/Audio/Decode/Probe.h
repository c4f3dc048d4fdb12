// Recognises a sampled file's container by its content.
#pragma once

#include "Audio/Decode/Decoder.h"
#include "Audio/Decode/Ffmpeg.h"

#include <optional>

namespace ovra::audio {

struct Container
{
    const AVInputFormat* format;
    std::int64_t start;                   // bytes of ID3v2 tags in front, which the demuxer is spared
    std::int64_t mp3Slack = 0;            // frames of encoder delay and padding that an MP3's header declares
    std::int64_t statedFrames = kUnknown; // where the header is more exact than the demuxer

    // By any of FFmpeg's names for it.
    bool Is(const char* name) const { return av_match_name(name, format->name); }
};

// Sound that does not begin at once, as when a broadcast is joined, is looked for within `searchBytes`. With 0, only
// a sure match counts.
std::optional<Container> ProbeContainer(ByteSource& source, std::size_t searchBytes);

// Reads until `bytes` is full or the source ends, and answers the part that was filled.
std::span<std::uint8_t> ReadFully(ByteSource& source, std::span<std::uint8_t> bytes);

} // namespace ovra::audio
