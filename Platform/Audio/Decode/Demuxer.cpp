#include "Audio/Decode/Demuxer.h"

#include <algorithm>
#include <limits>

namespace ovra::audio {
namespace {

constexpr int kLocalBufferSize = 32 * 1024;
constexpr int kRemoteBufferSize = 2 * 1024; // what sits here is missing from the visible download buffer
constexpr int kLargestIndex = 256 * 1024;
constexpr std::int64_t kMostFrames = std::int64_t{1} << 40; // a header that claims more is lying

// A parser that looks for the next packet keeps all that it has passed, so it may only look so far.
constexpr std::int64_t kPacketAllowance = 16 * 1024 * 1024;
constexpr std::int64_t kHeaderAllowance = 64 * 1024 * 1024;

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

} // namespace

std::unique_ptr<Demuxer> Demuxer::Open(ByteSource& source, const Container& container)
{
    auto demuxer = std::make_unique<Demuxer>(source, container);
    return source.Seek(container.start) && demuxer->ReadHeaders() ? std::move(demuxer) : nullptr;
}

bool Demuxer::ReadHeaders()
{
    const int bufferSize = m_source.IsRemote() ? kRemoteBufferSize : kLocalBufferSize;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(bufferSize));
    m_input.reset(buffer ? avio_alloc_context(buffer, bufferSize, 0, this, ReadBytes, nullptr, SeekBytes) : nullptr);
    AVFormatContext* format = m_input ? avformat_alloc_context() : nullptr;
    if (!format)
        return false;

    // Given the chance, most demuxers visit the end first, which would mean waiting for the whole download. Only MP4
    // may really need to.
    const bool endless = m_source.Size() == kUnknown;
    m_input->seekable = !m_source.IsRemote() || (!endless && Is("mp4")) ? AVIO_SEEKABLE_NORMAL : 0;
    m_needsLandmarks = !endless && (Is("mp3") || Is("aac"));
    format->pb = m_input.get();
    format->io_open = RefuseToOpen;
    format->max_index_size = kLargestIndex;
    format->max_analyze_duration = AV_TIME_BASE / 10;

    m_allowance = kHeaderAllowance;
    if (avformat_open_input(&format, "", m_container.format, nullptr) < 0)
        return false;
    m_format.reset(format);

    for (AVStream* stream : std::span{format->streams, format->nb_streams})
    {
        if (!m_stream && stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            m_stream = stream;
        else
            stream->discard = AVDISCARD_ALL;
    }
    return m_stream != nullptr;
}

bool Demuxer::Analyse()
{
    m_allowance = kPacketAllowance;
    const bool analysed = avformat_find_stream_info(m_format.get(), nullptr) >= 0;
    if (m_source.Size() != kUnknown)
        m_input->seekable = AVIO_SEEKABLE_NORMAL;

    // ADPCM is sought by its bit rate, which some writers state wrongly.
    AVCodecParameters& codec = *m_stream->codecpar;
    if (codec.codec_id == AV_CODEC_ID_ADPCM_MS || codec.codec_id == AV_CODEC_ID_ADPCM_IMA_WAV)
    {
        if (const int frames = av_get_audio_frame_duration2(&codec, codec.block_align); frames > 0)
            codec.bit_rate = av_rescale(codec.block_align, 8 * std::int64_t{codec.sample_rate}, frames);
    }
    return analysed;
}

std::int64_t Demuxer::MeasureFrames()
{
    if (m_source.Size() == kUnknown)
        return kUnknown;
    if (m_container.statedFrames != kUnknown)
        return m_container.statedFrames;

    std::int64_t duration = m_stream->duration;
    const bool guessed = m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    if (guessed && m_source.IsRemote() && !Is("mp3") && !Is("wav"))
        return kUnknown;
    if (guessed && !m_source.IsRemote() && (Is("mp3") || Is("aac")))
        duration = CountDuration();
    if (duration <= 0)
        return kUnknown;

    const AVCodecParameters& codec = *m_stream->codecpar;
    const std::int64_t slack =
        codec.codec_id == AV_CODEC_ID_OPUS && Is("ogg") ? codec.initial_padding : m_container.mp3Slack;
    const std::int64_t frames = av_rescale_q(duration, m_stream->time_base, {1, codec.sample_rate}) - slack;
    return frames > 0 && frames <= kMostFrames ? frames : kUnknown;
}

std::int64_t Demuxer::MeasureTagBytes() const
{
    std::int64_t pictures = 0;
    for (const AVStream* stream : std::span{m_format->streams, m_format->nb_streams})
        pictures += stream->attached_pic.size;
    return m_container.start + (Is("ogg") ? pictures * 4 / 3 : pictures); // Ogg stores them as Base64
}

// A bare run of frames states no length. Its size tells it if the bit rate is constant; otherwise they are counted.
std::int64_t Demuxer::CountDuration()
{
    constexpr int kSteadyPackets = 40;
    constexpr int kPaddingBytes = 4;
    constexpr int kSilentBitRate = 32000; // where a variable rate rests during a quiet opening
    const FfmpegPtr<AVPacket> packet{av_packet_alloc()};
    bool steady = m_stream->codecpar->bit_rate > kSilentBitRate;
    int firstSize = 0;
    std::int64_t duration = 0;
    for (int count = 0; packet && ReadPacket(*packet); ++count)
    {
        if (count == 0)
            firstSize = packet->size;
        steady = steady && std::abs(packet->size - firstSize) <= kPaddingBytes;
        duration += packet->duration;
        if (steady && count == kSteadyPackets)
        {
            duration = m_stream->duration;
            break;
        }
    }
    Seek(0);
    return duration;
}

bool Demuxer::ReadPacket(AVPacket& packet)
{
    constexpr int kMostFaults = 100;
    m_allowance = kPacketAllowance;
    for (int faults = 0; faults < kMostFaults;)
    {
        av_packet_unref(&packet);
        const int result = av_read_frame(m_format.get(), &packet);
        if (result >= 0 && packet.stream_index == m_stream->index)
        {
            NoteLandmark(packet);
            return true;
        }
        if (result == AVERROR_EOF)
            break;
        faults += result < 0;
    }
    return false;
}

void Demuxer::NoteLandmark(const AVPacket& packet)
{
    constexpr int kSpacingSeconds = 4;
    if (!m_needsLandmarks || packet.pos < 0 || packet.dts == AV_NOPTS_VALUE)
        return;
    if (m_landmarks.empty() ||
        av_compare_ts(packet.dts - m_landmarks.back().time, m_stream->time_base, kSpacingSeconds, {1, 1}) >= 0)
        m_landmarks.push_back({packet.dts, packet.pos});
}

bool Demuxer::Seek(std::int64_t time)
{
    // The timestamps that FFmpeg would make up for the first Ogg page after a seek are those of the second.
    if (Is("ogg"))
        m_format->flags |= AVFMT_FLAG_NOFILLIN;

    // New ground is read through here rather than by FFmpeg, so that it gets its landmarks.
    if (!m_landmarks.empty() && time > m_landmarks.back().time && SeekNearLandmark(m_landmarks.back().time))
    {
        const FfmpegPtr<AVPacket> packet{av_packet_alloc()};
        while (packet && ReadPacket(*packet) && packet->dts < time)
            continue;
    }
    return SeekNearLandmark(time);
}

bool Demuxer::SeekNearLandmark(std::int64_t time)
{
    if (const auto next = std::ranges::upper_bound(m_landmarks, time, {}, &Landmark::time); next != m_landmarks.begin())
        av_add_index_entry(m_stream, next[-1].offset, next[-1].time, 0, 0, AVINDEX_KEYFRAME);
    m_allowance = std::numeric_limits<std::int64_t>::max();
    return av_seek_frame(m_format.get(), m_stream->index, time, AVSEEK_FLAG_BACKWARD) >= 0;
}

int Demuxer::ReadBytes(void* self, std::uint8_t* bytes, int size)
{
    Demuxer& demuxer = *static_cast<Demuxer*>(self);
    if (demuxer.m_allowance <= 0)
        return AVERROR_EOF;
    const auto count = static_cast<int>(demuxer.m_source.Read({bytes, static_cast<std::size_t>(size)}));
    demuxer.m_allowance -= count;
    return count > 0 ? count : AVERROR_EOF;
}

std::int64_t Demuxer::SeekBytes(void* self, std::int64_t offset, int whence)
{
    Demuxer& demuxer = *static_cast<Demuxer*>(self);
    const std::int64_t start = demuxer.m_container.start;
    const std::int64_t size = demuxer.m_source.Size();
    if (size == kUnknown)
        return AVERROR(ESPIPE);
    if (whence == AVSEEK_SIZE)
        return size - start;
    const bool valid = whence == SEEK_SET && offset >= 0 && offset <= size;
    return valid && demuxer.m_source.Seek(start + offset) ? offset : AVERROR(EINVAL);
}

} // namespace ovra::audio
