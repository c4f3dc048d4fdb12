// A source of bytes as the library itself sees it, with what it can tell about a file or a download.
#pragma once

#include "Audio/Decode/Decoder.h"

#include <optional>
#include <string>

namespace ovra::audio {

// Unlike reading and seeking, these may be called from any thread.
class Source : public ByteSource
{
public:
    virtual std::int64_t FilePosition(AudioFilePosition which) const = 0;

    // A read is waiting for data.
    virtual bool IsStalled() const { return false; }

    // Why the data ended before it should have.
    virtual AudioError Failure() const { return AudioError::None; }

    // The oldest block of ICY metadata that reading has passed.
    virtual std::optional<std::string> TakeMetadata() { return std::nullopt; }

    // Ends a waiting read and all later ones.
    virtual void Abort() {}
};

} // namespace ovra::audio
