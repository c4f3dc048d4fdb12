// What every open file, module or stream has: its description, tags and effects. A DecodingChannel hands its sound to
// the caller, and a PlaybackChannel to the mixer.
#pragma once

#include "Audio/Media.h"
#include "Audio/Mix/Effects.h"

#include <atomic>
#include <map>

namespace ovra::audio {

// Positions are in frames of the source. Any thread may call anything.
class Channel
{
public:
    Channel(Media media, int effectsFrequency);
    virtual ~Channel() = default;

    const SoundInfo& Info() const { return m_info; }
    EffectChain& Effects() { return m_effects; }

    // See BASS_ChannelGetTags for how long the list lasts.
    const char* LendTags(AudioTag kind);

    std::int64_t FilePosition(AudioFilePosition which);

    // What broke the stream off, once the sound that had arrived is used up.
    AudioError Failure();

    virtual std::int64_t Position() = 0;
    AudioError SetPosition(std::int64_t frame);

    // Answers the frames written, or -1 when there is no sound to give.
    virtual int GetSamples(std::span<Frame> frames) = 0;

    // The channel's handle is gone; calls that are under way may still finish.
    virtual void Close() {}

protected:
    virtual void Seek(std::int64_t frame) = 0;
    virtual bool HasEnded() = 0;

    Media& GetMedia() { return *m_media; }
    const std::shared_ptr<Media>& ShareMedia() const { return m_media; }
    bool CanSeek() const { return m_info.frames != kUnknown; }
    void ChangeTags(TagChange change);

private:
    std::shared_ptr<Media> m_media; // shared with a playback channel's feeder, which may outlive the channel
    const SoundInfo m_info;
    EffectChain m_effects;

    std::mutex m_tagsMutex;
    std::map<AudioTag, std::string> m_tags;
    std::map<DWORD, std::string> m_lentTags; // by thread, so that a change never pulls a list from under its reader
};

class DecodingChannel final : public Channel
{
public:
    DecodingChannel(Media media, int frequency) : Channel(std::move(media), frequency) {}

    std::int64_t Position() override { return m_position; }
    int GetSamples(std::span<Frame> frames) override;

private:
    void Seek(std::int64_t frame) override;
    bool HasEnded() override { return m_ended; }

    std::atomic<std::int64_t> m_position = 0;
    std::atomic<bool> m_ended = false;

    std::mutex m_decoderMutex;
    std::span<const Frame> m_pending; // decoded but not yet handed over
};

} // namespace ovra::audio
