/*
 * Peels two layers off an answer's body, keeping its place between calls, so the network may cut a
 * header or a block anywhere. Feed removes the chunk framing and hands the payload to FeedPayload,
 * which splits it into content and metadata texts. That order matters, because the metadata
 * interval does not count the chunk headers.
 */
#include "Audio/Net/BodyDecoder.h"

#include "Base/Text.h"

#include <algorithm>
#include <charconv>

namespace ovra::audio {
namespace {

std::string_view TakeUpTo(std::string_view& bytes, std::int64_t count)
{
    const std::string_view taken =
        bytes.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(count, std::ssize(bytes))));
    bytes.remove_prefix(taken.size());
    return taken;
}

} // namespace

// A chunked body starts with 0 remaining, which sends Feed to a header first. Without a stated
// size m_remaining stays empty, and all that comes is payload.
BodyDecoder::BodyDecoder(const HttpAnswer& answer)
    : m_remaining(answer.IsChunked() ? 0 : answer.BodySize()), m_chunked(answer.IsChunked()),
      m_interval(answer.Number("icy-metaint").value_or(0)), m_untilMetadata(m_interval)
{}

bool BodyDecoder::Feed(std::string_view bytes, Body& body)
{
    while (!bytes.empty() && !IsComplete())
    {
        if (m_remaining == 0)
        {
            if (!FeedChunkHeader(bytes))
                return false;
            continue;
        }
        const std::string_view payload = TakeUpTo(bytes, m_remaining.value_or(std::ssize(bytes)));
        if (m_remaining)
            *m_remaining -= std::ssize(payload);
        FeedPayload(payload, body);
    }
    return true;
}

// A line with the next chunk's size in hexadecimal, after the line break that ends the previous chunk.
bool BodyDecoder::FeedChunkHeader(std::string_view& bytes)
{
    constexpr std::size_t kLongestHeader = 256;
    // One byte at a time, so that none of the chunk's data is swallowed. The break after the
    // previous chunk trims to an empty line and the wait goes on: "\r\n1a\r\n" gives 26.
    m_chunkHeader += TakeUpTo(bytes, 1);
    const std::string_view line = TrimNarrow(m_chunkHeader, "\r\n");
    if (line.empty() || !m_chunkHeader.ends_with('\n'))
        return m_chunkHeader.size() <= kLongestHeader;

    std::uint32_t size = 0;
    // Parsing stops at the first character that is no hexadecimal digit, so the extension in
    // "1a;x=1" is ignored. A size beyond 32 bits fails.
    const auto result = std::from_chars(line.data(), line.data() + line.size(), size, 16);
    if (result.ec != std::errc{})
        return false;
    m_chunkHeader.clear();
    m_remaining = size;
    m_lastChunk = size == 0;
    return true;
}

// After each interval comes one byte with the size of the metadata in sixteens, then that much text, padded with NULs.
void BodyDecoder::FeedPayload(std::string_view bytes, Body& body)
{
    while (!bytes.empty())
    {
        if (m_interval == 0 || m_untilMetadata > 0)
        {
            const std::string_view content = TakeUpTo(bytes, m_interval == 0 ? std::ssize(bytes) : m_untilMetadata);
            body.content += content;
            m_contentSize += std::ssize(content);
            m_untilMetadata -= std::ssize(content);
            continue;
        }

        // The size is kept, as its block may come with later calls. A byte of 3 announces 48
        // bytes; 0 completes an empty block at once, which adds no text.
        if (!m_metadataSize)
            m_metadataSize = 16u * static_cast<unsigned char>(TakeUpTo(bytes, 1).front());
        m_metadata += TakeUpTo(bytes, static_cast<std::int64_t>(*m_metadataSize - m_metadata.size()));
        if (m_metadata.size() < *m_metadataSize)
            return;
        if (std::string text = m_metadata.substr(0, m_metadata.find('\0')); !text.empty())
            body.metadata.push_back({m_contentSize, std::move(text)});
        if (body.metadata.size() > kMostMetadata)
            body.metadata.erase(body.metadata.begin());
        m_metadata.clear();
        m_metadataSize.reset();
        m_untilMetadata = m_interval;
    }
}

} // namespace ovra::audio
