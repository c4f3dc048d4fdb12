// Takes the framing off an answer's body as it arrives, in pieces of any size: the stated length or the chunks, and
// the blocks of ICY metadata that a radio server puts between the sound.
#pragma once

#include "Audio/Net/HttpAnswer.h"

namespace ovra::audio {

// Of the blocks that wait for their turn, only the latest so many are kept.
inline constexpr std::size_t kMostMetadata = 32;

struct IcyMetadata
{
    std::int64_t offset; // bytes of content before it
    std::string text;
};

// What has been decoded and not yet used.
struct Body
{
    std::string content;
    std::vector<IcyMetadata> metadata;
};

class BodyDecoder
{
public:
    BodyDecoder() = default;
    explicit BodyDecoder(const HttpAnswer& answer);

    // Appends to the body. False when the framing is broken.
    bool Feed(std::string_view bytes, Body& body);

    // The framing says that there is no more.
    bool IsComplete() const { return m_remaining == 0 && (!m_chunked || m_lastChunk); }

    // Without framing, closing the connection is the proper end.
    bool IsFramed() const { return m_remaining.has_value(); }

private:
    bool FeedChunkHeader(std::string_view& bytes);
    void FeedPayload(std::string_view bytes, Body& body);

    std::optional<std::int64_t> m_remaining; // of the body or the chunk
    bool m_chunked = false;
    bool m_lastChunk = false;
    std::string m_chunkHeader;

    std::int64_t m_interval = 0; // of content between blocks of metadata; 0 without any
    std::int64_t m_contentSize = 0;
    std::int64_t m_untilMetadata = 0;
    std::optional<std::size_t> m_metadataSize; // of the block that is arriving
    std::string m_metadata;
};

} // namespace ovra::audio
