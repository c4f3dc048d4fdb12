/*
 * Keeps the tags, file positions and seeking rules of an open sound, and fills a caller's buffer
 * from its decoder. GetSamples and Seek of a DecodingChannel take turns under the decoder lock.
 * Tags have a lock of their own, which GetSamples takes while it holds the first, so code under
 * the tag lock must not ask for the decoder lock.
 */
#include "Audio/Channel.h"

#include <algorithm>
#include <utility>

namespace ovra::audio {

Channel::Channel(Media media, int effectsFrequency)
    : m_media(std::make_shared<Media>(std::move(media))), m_info(m_media->decoder->Info()), m_effects(effectsFrequency)
{
    for (TagChange& tags : std::exchange(m_media->tags, {}))
        ChangeTags(std::move(tags));
}

const char* Channel::LendTags(AudioTag kind)
{
    const std::lock_guard lock{m_tagsMutex};
    const auto tags = m_tags.find(kind);
    if (tags == m_tags.end() || tags->second.empty())
        return nullptr;
    // Each thread has one copy for all kinds of tag, so its next successful request overwrites the
    // list it got before.
    return m_lentTags[GetCurrentThreadId()].assign(tags->second).c_str();
}

void Channel::ChangeTags(TagChange change)
{
    const std::lock_guard lock{m_tagsMutex};
    m_tags[change.kind] = std::move(change.list);
}

std::int64_t Channel::FilePosition(AudioFilePosition which)
{
    const Source* source = m_media->source.get();
    if (!source)
    {
        // A CD track has no file, but its bytes follow from its bit rate.
        const std::int64_t frames = which == BASS_FILEPOS_CURRENT ? Position() : m_info.frames;
        // At 1411200 bit/s a second is 176400 bytes, so frame 22050 of 44100 Hz sound is at byte
        // 88200.
        return frames * (m_info.bitRate / 8) / m_info.frequency;
    }

    const std::int64_t position = source->FilePosition(which);
    if (source->Size() == kUnknown)
        return position;
    const std::int64_t tagBytes = std::min(m_info.tagBytes, source->Size());
    // Positions count from the start of the sound. With 1000 bytes of which 200 are tags, position
    // 600 becomes 400 and 150 becomes 0, while a buffer position of 900 is held to 800.
    return which == BASS_FILEPOS_BUFFER ? std::min(position, source->Size() - tagBytes)
                                        : std::max<std::int64_t>(position - tagBytes, 0);
}

AudioError Channel::Failure()
{
    return m_media->source && HasEnded() ? m_media->source->Failure() : AudioError::None;
}

AudioError Channel::SetPosition(std::int64_t frame)
{
    // This must come first: an unknown length is -1, and the range check would call every frame a
    // bad argument. The length itself is a valid target.
    if (!CanSeek())
        return AudioError::NotAvailable;
    if (frame < 0 || frame > m_info.frames)
        return AudioError::BadArgument;
    Seek(frame);
    return AudioError::None;
}

int DecodingChannel::GetSamples(std::span<Frame> frames)
{
    const std::lock_guard lock{m_decoderMutex};
    std::size_t filled = 0;
    while (filled < frames.size() && !m_ended)
    {
        // The decoder's frames last only until its next Read, so they must be used up before more
        // are asked for. What does not fit waits for the next call.
        if (m_pending.empty())
        {
            m_pending = GetMedia().decoder->Read();
            m_ended = m_pending.empty();
            for (TagChange& tags : GetMedia().TakeTagChanges())
                ChangeTags(std::move(tags));
        }
        const std::size_t count = std::min(m_pending.size(), frames.size() - filled);
        std::ranges::copy(m_pending.first(count), frames.subspan(filled).begin());
        m_pending = m_pending.subspan(count);
        filled += count;
    }
    Effects().Process(frames.first(filled));
    m_position += static_cast<std::int64_t>(filled);
    // A last partial block is still answered with its count; -1 follows on the next call.
    return filled == 0 && m_ended ? -1 : static_cast<int>(filled);
}

void DecodingChannel::Seek(std::int64_t frame)
{
    const std::lock_guard lock{m_decoderMutex};
    GetMedia().decoder->Seek(frame);
    // These frames belong to the old position, and the decoder may have reused their memory.
    m_pending = {};
    m_position = frame;
    m_ended = false;
}

} // namespace ovra::audio
