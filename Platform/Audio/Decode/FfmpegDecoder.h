// Decodes sampled formats through FFmpeg. The library and the codec add-on differ only in the formats they accept.
#pragma once

#include "Audio/Decode/Decoder.h"

#include <memory>
#include <string_view>

namespace ovra::audio {

// FFmpeg's names of a container and of a codec inside it.
struct FfmpegFormat
{
    const char* container;
    std::string_view codec; // empty for any
};

// Null unless the source holds one of the formats. The source must outlive the decoder. See ProbeContainer for
// `searchBytes`.
std::unique_ptr<Decoder> OpenFfmpegDecoder(ByteSource& source, std::span<const FfmpegFormat> formats,
                                           std::size_t searchBytes);

} // namespace ovra::audio
