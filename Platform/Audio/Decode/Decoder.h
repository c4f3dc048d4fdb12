// What the library and its add-ons agree on: a decoder turns a source of bytes into float stereo frames.
#pragma once

#include "Audio/OvraAudio.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ovra::audio {

struct Frame
{
    float left;
    float right;
};

inline constexpr std::int64_t kUnknown = -1;

// A file or a download. Used by one thread at a time.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Waits for at least one byte; 0 is the end, for whatever reason.
    virtual std::size_t Read(std::span<std::uint8_t> bytes) = 0;

    // An endless source can only go back a little way, enough for its format to be recognised.
    virtual bool Seek(std::int64_t offset) = 0;

    // kUnknown when endless.
    virtual std::int64_t Size() const = 0;

    // Reading far ahead in a remote source means waiting for the download to get there.
    virtual bool IsRemote() const = 0;
};

struct SoundInfo
{
    int frequency = 0;              // Hz; constant even if the encoded sound changes its rate
    int channels = 0;               // as encoded
    int bitRate = 0;                // bit/s, which may be a guess; 0 when unknown
    std::int64_t frames = kUnknown; // a sound without a length cannot seek
    std::int64_t tagBytes = 0;      // how much of the source is pictures and tags instead of sound
};

// Used by one thread at a time.
class Decoder
{
public:
    virtual ~Decoder() = default;

    virtual SoundInfo Info() const = 0;

    // The next few frames, valid until the next call; none at the end.
    virtual std::span<const Frame> Read() = 0;

    // The next Read begins exactly at `frame`. If that cannot be reached, it finds the end.
    virtual void Seek(std::int64_t frame) = 0;

    // A tag list as BASS_ChannelGetTags gives it, or null.
    virtual const char* Tags(AudioTag) const { return nullptr; }

    // Whether the frames of the latest Read began a new link of a chained stream, with new tags.
    virtual bool BeganLink() const { return false; }
};

} // namespace ovra::audio
