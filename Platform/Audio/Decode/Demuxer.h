// Takes the packets of one audio stream out of a container, reading nothing but the source it was given.
#pragma once

#include "Audio/Decode/Probe.h"

#include <vector>

namespace ovra::audio {

class Demuxer
{
public:
    // Reads the container's headers; null when they are unusable or there is no audio.
    static std::unique_ptr<Demuxer> Open(ByteSource& source, const Container& container);

    Demuxer(ByteSource& source, const Container& container) : m_source(source), m_container(container) {}

    AVFormatContext& Format() const { return *m_format; }
    AVStream& Stream() const { return *m_stream; }
    bool Is(const char* name) const { return m_container.Is(name); }

    // Looks into the first packets for what the headers leave out.
    bool Analyse();

    // After Analyse, and before the first packet is taken. kUnknown rather than a poor guess, since the player hands
    // over to the next track by it.
    std::int64_t MeasureFrames();

    // The leading tags and the pictures, which can be larger than the sound.
    std::int64_t MeasureTagBytes() const;

    // False at the end, and when the data has turned to rubbish.
    bool ReadPacket(AVPacket& packet);

    // To a packet at or before the time, which is in the stream's units.
    bool Seek(std::int64_t time);

private:
    struct Landmark
    {
        std::int64_t time;
        std::int64_t offset;
    };

    bool ReadHeaders();
    void NoteLandmark(const AVPacket& packet);
    bool SeekNearLandmark(std::int64_t time);
    std::int64_t CountDuration();

    static int ReadBytes(void* self, std::uint8_t* bytes, int size);
    static std::int64_t SeekBytes(void* self, std::int64_t offset, int whence);

    ByteSource& m_source;
    const Container m_container;
    std::int64_t m_allowance = 0; // bytes that the current operation may still read
    FfmpegPtr<AVIOContext> m_input;
    FfmpegPtr<AVFormatContext> m_format;
    AVStream* m_stream = nullptr;

    // A bare run of frames has no index. FFmpeg builds one while reading, but to keep it small thins out its older
    // part until a seek back has minutes to decode. These are a few seconds apart, in order.
    bool m_needsLandmarks = false;
    std::vector<Landmark> m_landmarks;
};

} // namespace ovra::audio
