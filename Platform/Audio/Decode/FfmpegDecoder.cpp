#include "Audio/Decode/FfmpegDecoder.h"

#include "Audio/Decode/ContainerTags.h"
#include "Audio/Decode/Converter.h"

#include <algorithm>
#include <utility>

namespace ovra::audio {
namespace {

constexpr int kLowestFrequency = 1000;
constexpr int kHighestFrequency = 768000;
constexpr int kMostBarrenPackets = 2000; // in a row without sound, before the rest is given up as rubbish

// A codec needs the packets before a position to sound right there, so a seek starts earlier: by the first of these
// that is enough for the container's timestamps too.
constexpr int kRunUpsMs[] = {300, 2000, 15000};
constexpr int kTimestampToleranceMs = 2; // some containers count in milliseconds

class FfmpegDecoder final : public Decoder
{
public:
    FfmpegDecoder(ByteSource& source, const Container& container, std::unique_ptr<Demuxer> demuxer, SoundInfo info)
        : m_source(source), m_container(container), m_info(info), m_demuxer(std::move(demuxer)),
          m_tags(TakeContainerTags(*m_demuxer)), m_converter(info.frequency)
    {}

    SoundInfo Info() const override { return m_info; }
    std::span<const Frame> Read() override;
    void Seek(std::int64_t frame) override;
    bool BeganLink() const override { return m_beganLink; }

    const char* Tags(AudioTag kind) const override
    {
        return kind == m_tags.kind && !m_tags.list.empty() ? m_tags.list.c_str() : nullptr;
    }

private:
    bool OpenCodec();
    bool DecodeSound();
    void SendPacket();
    std::span<const Frame> Trim(std::span<const Frame> frames);
    bool JumpTo(std::int64_t frame);
    void Rewind();

    AVRational FrameUnit() const { return {1, m_info.frequency}; }

    ByteSource& m_source;
    const Container m_container;
    const SoundInfo m_info;

    std::unique_ptr<Demuxer> m_demuxer; // null after a failed rewind
    TagChange m_tags;
    FfmpegPtr<AVCodecContext> m_codec; // opened by the first read, which a mere look at the length never makes
    FfmpegPtr<AVPacket> m_packet{av_packet_alloc()};
    FfmpegPtr<AVFrame> m_sound{av_frame_alloc()};
    Converter m_converter;

    std::optional<std::int64_t> m_firstTime;    // of frame 0, in the stream's units
    std::optional<std::int64_t> m_position = 0; // of the codec's next frame; after a jump, a timestamp must tell it
    std::int64_t m_wanted = 0;                  // frames before this one are dropped
    std::span<const Frame> m_landing;           // decoded by a jump, for the next read
    bool m_jumping = false;
    bool m_beganLink = false;
};

std::span<const Frame> FfmpegDecoder::Read()
{
    m_beganLink = false;
    std::span<const Frame> frames = std::exchange(m_landing, {});
    while (frames.empty() && DecodeSound())
        frames = Trim(m_converter.Convert(*m_sound));
    return frames;
}

bool FfmpegDecoder::OpenCodec()
{
    const AVStream& stream = m_demuxer->Stream();
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    FfmpegPtr<AVCodecContext> context{avcodec_alloc_context3(codec)};
    if (!context || !m_packet || !m_sound || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0)
        return false;
    context->pkt_timebase = stream.time_base;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return false;
    m_codec = std::move(context);
    return true;
}

bool FfmpegDecoder::DecodeSound()
{
    if (!m_demuxer || (!m_codec && !OpenCodec()))
        return false;
    for (int packets = 0; packets < kMostBarrenPackets; ++packets)
    {
        const int result = avcodec_receive_frame(m_codec.get(), m_sound.get());
        if (result == AVERROR_EOF)
            break;
        if (result == AVERROR(EAGAIN))
            SendPacket();
        else if (result >= 0 && m_sound->sample_rate >= kLowestFrequency)
            return true;
    }
    return false;
}

// A packet that the codec rejects is a gap in the sound, not its end.
void FfmpegDecoder::SendPacket()
{
    if (!m_demuxer->ReadPacket(*m_packet))
    {
        avcodec_send_packet(m_codec.get(), nullptr);
        return;
    }
    if (m_demuxer->Stream().metadata && m_demuxer->Is("ogg"))
    {
        m_tags = TakeContainerTags(*m_demuxer);
        m_beganLink = true;
    }
    avcodec_send_packet(m_codec.get(), m_packet.get());
}

// Places the newest sound in the file, and cuts away what lies before a seek's target or after the stated end.
std::span<const Frame> FfmpegDecoder::Trim(std::span<const Frame> frames)
{
    const std::int64_t time = m_sound->pts;
    if (!m_firstTime)
        m_firstTime = time != AV_NOPTS_VALUE ? time : 0;
    if (m_jumping && time != AV_NOPTS_VALUE)
        m_position = av_rescale_q(time - *m_firstTime, m_demuxer->Stream().time_base, FrameUnit());
    if (!m_position)
        return {};

    const std::int64_t start = std::exchange(*m_position, *m_position + std::ssize(frames));
    const auto indexOf = [&](std::int64_t frame) {
        return static_cast<std::size_t>(std::clamp<std::int64_t>(frame - start, 0, std::ssize(frames)));
    };
    // The other demuxers trim the encoder's padding themselves.
    if (m_info.frames != kUnknown && (m_container.Is("mp4") || m_container.Is("mpc8")))
        frames = frames.first(indexOf(m_info.frames));
    return frames.subspan(indexOf(m_wanted));
}

void FfmpegDecoder::Seek(std::int64_t frame)
{
    // Only the first sound tells which timestamp is the beginning.
    if (!m_firstTime)
        Read();
    m_wanted = frame;
    for (const std::int64_t runUpMs : kRunUpsMs)
    {
        if (JumpTo(frame - runUpMs * m_info.frequency / 1000))
            return;
    }
    Rewind();
}

// Decodes from there up to the wanted frame. False when the container landed too late for that.
bool FfmpegDecoder::JumpTo(std::int64_t frame)
{
    if (frame <= 0 || !m_firstTime || !m_demuxer || !m_codec ||
        !m_demuxer->Seek(*m_firstTime + av_rescale_q(frame, FrameUnit(), m_demuxer->Stream().time_base)))
        return false;
    avcodec_flush_buffers(m_codec.get());
    m_converter.Flush();
    m_position.reset();
    m_landing = {};

    m_jumping = true;
    m_landing = Read();
    m_jumping = false;
    const int tolerance = m_info.frequency * kTimestampToleranceMs / 1000;
    return m_position && *m_position - std::ssize(m_landing) <= m_wanted + tolerance;
}

// Opening afresh is the one way back that trims the encoder's delay again in every format.
void FfmpegDecoder::Rewind()
{
    m_codec.reset();
    m_demuxer = Demuxer::Open(m_source, m_container);
    if (m_demuxer && m_demuxer->Analyse())
        m_tags = TakeContainerTags(*m_demuxer);
    else
        m_demuxer.reset();
    m_converter.Flush();
    m_position = 0;
    m_landing = {};
}

bool IsPlayable(const AVCodecParameters& codec)
{
    return codec.sample_rate >= kLowestFrequency && codec.sample_rate <= kHighestFrequency &&
           codec.ch_layout.nb_channels > 0 && avcodec_find_decoder(codec.codec_id);
}

// FLAC states none, and a broadcast of it needs a far larger buffer than the usual guess would give.
int BitRateOf(const AVCodecParameters& codec)
{
    constexpr std::int64_t kUsualFlacBitsPerSample = 12;
    if (codec.bit_rate == 0 && codec.codec_id == AV_CODEC_ID_FLAC)
        return av_clipl_int32(kUsualFlacBitsPerSample * codec.sample_rate * codec.ch_layout.nb_channels);
    return av_clipl_int32(codec.bit_rate);
}

} // namespace

std::unique_ptr<Decoder> OpenFfmpegDecoder(ByteSource& source, std::span<const FfmpegFormat> formats,
                                           std::size_t searchBytes)
{
    const std::optional<Container> container = ProbeContainer(source, searchBytes);
    const auto hasContainer = [&](const FfmpegFormat& format) { return container->Is(format.container); };
    if (!container || std::ranges::none_of(formats, hasContainer))
        return nullptr;

    std::unique_ptr<Demuxer> demuxer = Demuxer::Open(source, *container);
    if (!demuxer)
        return nullptr;
    const AVCodecParameters& codec = *demuxer->Stream().codecpar;
    const auto hasCodec = [&](const FfmpegFormat& format) {
        return hasContainer(format) && (format.codec.empty() || format.codec == avcodec_get_name(codec.codec_id));
    };
    if (std::ranges::none_of(formats, hasCodec) || !demuxer->Analyse() || !IsPlayable(codec))
        return nullptr;

    const SoundInfo info{codec.sample_rate, codec.ch_layout.nb_channels, BitRateOf(codec), demuxer->MeasureFrames(),
                         demuxer->MeasureTagBytes()};
    return std::make_unique<FfmpegDecoder>(source, *container, std::move(demuxer), info);
}

} // namespace ovra::audio
