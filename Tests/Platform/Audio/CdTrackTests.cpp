/*
 * Tests the reading of CD tracks without a disc. DiscImage plays the drive and writes into each
 * frame where it came from, so a decoded sample tells its own sector and place. OpenCdTrack is
 * handed the drive and a track number, and ReadRest drains the resulting decoder until it returns
 * an empty block.
 */
#include "Audio/AddOns/CdTrack.h"

#include "Base/ByteWriter.h"

#include <gtest/gtest.h>

namespace ovra::audio {
namespace {

constexpr int kFramesPerSector = 588;

// An enhanced CD with audio in sectors 0 to 99 and 100 to 249, then a data session. Each frame holds the number of its
// sector on the left, and minus its place in the sector on the right.
class DiscImage final : public CdDrive
{
public:
    explicit DiscImage(int firstUnreadable = 250) : m_firstUnreadable(firstUnreadable) {}

    Bytes ReadTableOfContents() override
    {
        // The data track starts 11400 sectors after the audio ends at 250. Track 2 must still come
        // out as 150 sectors, so that gap may not count as sound.
        const struct
        {
            std::uint8_t number, control;
            unsigned sector;
        } entries[] = {{1, 0x10, 0}, {2, 0x10, 100}, {3, 0x14, 250 + 11400}, {0xAA, 0x14, 20000}};
        ByteWriter table{ByteOrder::BigEndian};
        table.U16(2 + 8 * std::size(entries));
        table.U16(0x0103);
        for (const auto& entry : entries)
        {
            // Times are minute, second and frame, with 150 frames added: sector 100 becomes 250,
            // which is 0:03 and 25 frames.
            const unsigned time = entry.sector + 150;
            table.U32(entry.control << 16 | entry.number << 8);
            table.U32(time / 75 / 60 << 16 | time / 75 % 60 << 8 | time % 75);
        }
        return table.GetBytes();
    }

    bool ReadSectors(int firstSector, std::span<std::uint8_t> bytes) override
    {
        ByteWriter sound{ByteOrder::LittleEndian};
        const int frames = static_cast<int>(bytes.size() / 4);
        for (int frame = 0; frame < frames; ++frame)
        {
            sound.I16(static_cast<std::int16_t>(firstSector + frame / kFramesPerSector));
            sound.I16(static_cast<std::int16_t>(-(frame % kFramesPerSector)));
        }
        std::ranges::copy(sound.GetBytes(), bytes.begin());
        // A read may end at m_firstUnreadable but not pass it. The buffer is filled even when the
        // read fails, so a decoder that played it would give sector numbers instead of the silence
        // the test expects.
        return firstSector + frames / kFramesPerSector <= m_firstUnreadable;
    }

private:
    int m_firstUnreadable;
};

std::vector<Frame> ReadRest(Decoder& track)
{
    std::vector<Frame> all;
    for (auto frames = track.Read(); !frames.empty(); frames = track.Read())
        all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

TEST(CdTrack, PlaysExactlyItsOwnSectorsFromAnyFrame)
{
    const auto track = OpenCdTrack(std::make_unique<DiscImage>(), 2);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->Info().frames, 150 * kFramesPerSector);
    EXPECT_EQ(track->Read().front().left * 32768, 100);

    track->Seek(7 * kFramesPerSector + 33);
    const std::vector<Frame> rest = ReadRest(*track);
    // Of 150 sectors 7 are skipped, which leaves 143, less the 33 frames skipped in the first of
    // them.
    ASSERT_EQ(rest.size(), 143u * kFramesPerSector - 33);
    EXPECT_EQ(rest.front().left * 32768, 107);
    EXPECT_EQ(rest.front().right * 32768, -33);
    EXPECT_EQ(rest.back().left * 32768, 249);
}

TEST(CdTrack, EndsInSilenceWhenTheDiscIsGone)
{
    const std::vector<Frame> all = ReadRest(*OpenCdTrack(std::make_unique<DiscImage>(115), 2));
    EXPECT_LT(all.size(), 150u * kFramesPerSector);
    EXPECT_EQ(all.back().left, 0);
}

TEST(CdTrack, OpensOnlyAudioTracksByTheirProperNames)
{
    // 0 and 4 are not in the table, 3 is the data track and 0xAA the lead-out.
    for (const int number : {0, 3, 4, 0xAA})
        EXPECT_FALSE(OpenCdTrack(std::make_unique<DiscImage>(), number)) << number;
    for (const wchar_t* path :
         {L"a.cda", L"D:\\Track1.cda", L"D:\\Music\\Track01.cda", L".:\\Track01.cda", L"D:\\Track01.mp3"})
        EXPECT_FALSE(ParseCdTrackName(path));
    const auto name = ParseCdTrackName(L"e:\\TRACK12.CDA");
    EXPECT_TRUE(name && name->drive == L'e' && name->number == 12);
}

} // namespace
} // namespace ovra::audio
