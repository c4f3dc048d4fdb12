/*
 * Finds a track in the disc's table of contents and decodes its 16-bit stereo samples into float
 * frames, a block of sectors at a time. OpenCdTrack works out the track's first sector and length,
 * then gives the drive to a CdTrack. Seek just records a frame position, and the next Read turns
 * that into a sector, so the drive is touched only by reading. Positions count from the start of
 * the track and become disc sectors at the call to the drive.
 */
#include "Audio/AddOns/CdTrack.h"

#include "Base/ByteReader.h"
#include "Base/Numbers.h"
#include "Base/Text.h"

#include <algorithm>
#include <array>

namespace ovra::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kSectorsPerSecond = 75;
// 44100 / 75 = 588 frames, which at 4 bytes each fill the 2352 bytes of a sector exactly.
constexpr int kFramesPerSector = kFrequency / kSectorsPerSecond;
// 15 sectors are 8820 frames, a fifth of a second. This also sets the size of both buffers in
// CdTrack.
constexpr int kSectorsPerRead = 15;
constexpr int kMostFailedReads = 5; // in a row; a scratch is skipped in silence, but an ejected disc ends the track

struct TrackEntry
{
    int number;
    bool isData;
    int sector;
};

// The last entry is the lead-out, which marks the end of the last track.
std::vector<TrackEntry> ParseTableOfContents(ByteView bytes)
{
    constexpr int kLeadInSectors = 2 * kSectorsPerSecond;
    constexpr std::uint8_t kDataTrack = 0x04;
    constexpr std::size_t kEntrySize = 8;

    ByteReader whole{bytes, ByteOrder::BigEndian};
    // The length at the front counts the bytes after itself: the two track numbers and 8 for each
    // entry.
    ByteReader table = whole.Section(whole.U16());
    table.Skip(2); // the first and last track numbers
    std::vector<TrackEntry> entries;
    while (table.Holds(kEntrySize))
    {
        table.Skip(1);
        const bool isData = (table.U8() & kDataTrack) != 0;
        const int number = table.U8();
        table.Skip(2);
        const int minutes = table.U8();
        // Each statement reads at most one byte, because C++ does not fix the order in which the
        // operands of a sum are evaluated.
        const int seconds = 60 * minutes + table.U8();
        // Disc addresses start two seconds before sector 0, so 00:02:00 gives 2 * 75 + 0 - 150 =
        // 0.
        entries.push_back({number, isData, seconds * kSectorsPerSecond + table.U8() - kLeadInSectors});
    }
    return entries;
}

class CdTrack final : public Decoder
{
public:
    CdTrack(std::unique_ptr<CdDrive> drive, int firstSector, int sectors)
        : m_drive(std::move(drive)), m_firstSector(firstSector), m_sectors(sectors)
    {}

    SoundInfo Info() const override
    {
        return {kFrequency, 2, kSectorsPerSecond * kCdSectorSize * 8, std::int64_t{m_sectors} * kFramesPerSector};
    }

    void Seek(std::int64_t frame) override
    {
        // Clearing the failures lets a track that was given up be read again from the new
        // position.
        m_position = frame;
        m_failedReads = 0;
    }

    std::span<const Frame> Read() override
    {
        // Frame 1000 lies in sector 1000 / 588 = 1. A position at or past the end makes the count
        // zero or less, which ends the track.
        const auto sector = static_cast<int>(m_position / kFramesPerSector);
        const int count = std::min(kSectorsPerRead, m_sectors - sector);
        if (count <= 0 || m_failedReads == kMostFailedReads)
            return {};

        const auto bytes = std::span{m_bytes}.first(static_cast<std::size_t>(count) * kCdSectorSize);
        // A failure silences the whole block. The fifth in a row still gives its silence, and the
        // Read after it answers nothing.
        m_failedReads = m_drive->ReadSectors(m_firstSector + sector, bytes) ? 0 : m_failedReads + 1;
        if (m_failedReads > 0)
            std::ranges::fill(bytes, std::uint8_t{0});

        ByteReader samples{bytes, ByteOrder::LittleEndian};
        const auto whole = std::span{m_frames}.first(static_cast<std::size_t>(count) * kFramesPerSector);
        // The braces guarantee that the left sample is read before the right one. Dividing by
        // 32768 maps the samples to -1 up to just below 1.
        for (Frame& frame : whole)
            frame = {samples.I16() / 32768.0f, samples.I16() / 32768.0f};
        // The drive gives whole sectors, so the frames before the position are dropped: 412 of
        // them for frame 1000. Less than one sector is dropped, so the result cannot be empty,
        // which would mean the end.
        const auto frames = whole.subspan(static_cast<std::size_t>(m_position % kFramesPerSector));
        m_position += std::ssize(frames);
        return frames;
    }

private:
    const std::unique_ptr<CdDrive> m_drive;
    const int m_firstSector;
    const int m_sectors;
    std::int64_t m_position = 0;
    int m_failedReads = 0;
    std::array<std::uint8_t, kSectorsPerRead * kCdSectorSize> m_bytes;
    std::array<Frame, kSectorsPerRead * kFramesPerSector> m_frames;
};

} // namespace

std::optional<CdTrackName> ParseCdTrackName(std::wstring_view path)
{
    constexpr std::wstring_view kModel = L"X:\\Track01.cda";
    // The length is checked first, which makes the fixed indices below valid.
    if (path.size() != kModel.size() || !IsLetter(path[0]) || !StartsWithNoCase(path.substr(1), L":\\Track") ||
        !IsDigit(path[8]) || !IsDigit(path[9]) || !EndsWithNoCase(path, L".cda"))
        return std::nullopt;
    return CdTrackName{path[0], ParseInt(path.substr(8))};
}

std::unique_ptr<Decoder> OpenCdTrack(std::unique_ptr<CdDrive> drive, int number)
{
    // On an enhanced CD the data track lies in a second session, and the gap before it cannot be read.
    constexpr int kSessionGapSectors = 11400;

    const std::vector<TrackEntry> entries = ParseTableOfContents(drive->ReadTableOfContents());
    const auto track = std::ranges::find(entries, number, &TrackEntry::number);
    // The distance is 0 for an unknown number and 1 for the last entry, the lead-out. Testing it
    // first keeps the iterator from being read at the end and ensures that track[1] exists.
    if (entries.end() - track < 2 || track->isData || track->sector < 0)
        return nullptr;
    // The lead-out is no track, so a data mark on it does not count as a second session.
    const bool beforeData = track[1].isData && entries.end() - track > 2;
    // An audio track at sector 200000 before a data track at 231400 has 31400 - 11400 = 20000
    // sectors.
    const int sectors = track[1].sector - track->sector - (beforeData ? kSessionGapSectors : 0);
    return sectors > 0 ? std::make_unique<CdTrack>(std::move(drive), track->sector, sectors) : nullptr;
}

} // namespace ovra::audio
