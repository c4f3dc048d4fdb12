#include "Audio/Decode/Probe.h"

#include "Base/ByteReader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace ovra::audio {
namespace {

constexpr std::size_t kFirstLook = 2048;
constexpr std::size_t kThoroughLook = 16384; // holds several of the largest MPEG frames
constexpr int kSureScore = AVPROBE_SCORE_EXTENSION + 1;
constexpr int kLikelyScore = AVPROBE_SCORE_EXTENSION / 2;

// Tags can hold megabytes of pictures, so they are stepped over instead of being read.
std::int64_t SkipId3Tags(ByteSource& source)
{
    constexpr int kMostTags = 8;
    constexpr std::uint8_t kHasFooter = 0x10;
    std::array<std::uint8_t, 10> header;
    std::int64_t start = 0;
    for (int tag = 0; tag < kMostTags && source.Seek(start); ++tag)
    {
        if (ReadFully(source, header).size() < header.size() || !AsText(header).starts_with("ID3"))
            break;
        std::int64_t size = 0;
        for (const std::uint8_t sevenBits : std::span{header}.last(4))
            size = size << 7 | (sevenBits & 0x7F);
        start += size + std::ssize(header) * (header[5] & kHasFooter ? 2 : 1);
    }
    return start;
}

// The first frame of an MP3 may hold an index, followed by the encoder's name and what it added at either end. The
// demuxer trims that from the sound, but not from the length.
std::int64_t ReadMp3Slack(ByteView head)
{
    constexpr std::size_t kLatestIndex = 36;
    constexpr std::uint32_t kHasFrameCount = 1;
    constexpr std::size_t kFieldSizes[] = {4, 4, 100, 4}; // by flag: frame count, byte count, seek table, quality
    constexpr std::size_t kEncoderFieldsSize = 21;

    const std::size_t index = std::min(AsText(head).find("Xing"), AsText(head).find("Info"));
    if (index > kLatestIndex)
        return 0;
    ByteReader reader{head.subspan(index + 4), ByteOrder::BigEndian};
    const std::uint32_t flags = reader.U32();
    for (std::size_t bit = 0; bit < std::size(kFieldSizes); ++bit)
        reader.Skip(flags >> bit & 1 ? kFieldSizes[bit] : 0);
    const std::string_view encoder = reader.Text(kEncoderFieldsSize);
    const std::uint32_t slack = reader.U32() >> 8; // twelve bits each
    if (!reader.Ok() || !(flags & kHasFrameCount) || !(encoder.starts_with("LAME") || encoder.starts_with("Lav")))
        return 0;
    return (slack >> 12) + (slack & 0xFFF);
}

// Musepack 8 states its frames in the first packet. The demuxer rounds them down to blocks of over a second.
std::int64_t ReadMusepackFrames(ByteView head)
{
    ByteReader reader{head, ByteOrder::BigEndian};
    const auto readNumber = [&] {
        std::int64_t number = 0;
        for (int size = 0, byte = 0x80; size < 8 && byte >= 0x80; ++size)
        {
            byte = reader.U8();
            number = number << 7 | (byte & 0x7F);
        }
        return number;
    };
    if (reader.Text(6) != "MPCKSH")
        return kUnknown;
    readNumber();   // the packet's size
    reader.Skip(5); // its checksum and version
    const std::int64_t frames = readNumber();
    return reader.Ok() && frames > 0 ? frames : kUnknown;
}

} // namespace

std::span<std::uint8_t> ReadFully(ByteSource& source, std::span<std::uint8_t> bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size())
    {
        const std::size_t count = source.Read(bytes.subspan(filled));
        if (count == 0)
            break;
        filled += count;
    }
    return bytes.first(filled);
}

std::optional<Container> ProbeContainer(ByteSource& source, std::size_t searchBytes)
{
    av_log_set_level(AV_LOG_QUIET);
    const std::int64_t start = SkipId3Tags(source);
    if (!source.Seek(start))
        return std::nullopt;

    std::vector<std::uint8_t> head;
    std::size_t filled = 0;
    for (std::size_t size = kFirstLook;; size *= 2)
    {
        head.resize(size + AVPROBE_PADDING_SIZE);
        filled += ReadFully(source, std::span{head}.first(size).subspan(filled)).size();
        const bool seenAll = filled < size;

        const AVProbeData data{.filename = "", .buf = head.data(), .buf_size = static_cast<int>(filled)};
        int score = 0;
        const AVInputFormat* format = av_probe_input_format3(&data, true, &score);
        const bool likelyWillDo = searchBytes > 0 && (seenAll || size >= kThoroughLook / 2);
        if (format && score >= (likelyWillDo ? kLikelyScore : kSureScore))
        {
            Container container{format, start};
            if (container.Is("mp3"))
                container.mp3Slack = ReadMp3Slack(std::span{head}.first(filled));
            else if (container.Is("mpc8"))
                container.statedFrames = ReadMusepackFrames(std::span{head}.first(filled));
            return container;
        }
        if (seenAll || size >= std::max(searchBytes, kThoroughLook))
            return std::nullopt;
    }
}

} // namespace ovra::audio
