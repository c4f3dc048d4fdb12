#include "Prism/Engine/StateFile.h"

#include "Base/ByteWriter.h"

namespace ovra::v4 {
namespace {

constexpr std::string_view kMagic = "OSVC";
constexpr int kVersion = 2;
constexpr int kLastReadableVersion = 5;
constexpr std::size_t kPadding = 2;
constexpr std::size_t kRecordSize = 12;

// 0 for a file of another kind.
int ReadVersion(ByteReader& reader)
{
    return reader.Text(kMagic.size()) == kMagic ? reader.U16() : 0;
}

} // namespace

std::vector<StateRecord> ParseStateFile(ByteView bytes)
{
    ByteReader reader{bytes, ByteOrder::LittleEndian};
    if (const int version = ReadVersion(reader); version < kVersion || version > kLastReadableVersion)
        return {};
    reader.Skip(kPadding);

    std::vector<StateRecord> records;
    for (std::uint32_t left = reader.U32(); left > 0 && reader.Holds(kRecordSize); --left)
    {
        StateRecord& record = records.emplace_back();
        record.index = reader.U32();
        record.visible = reader.U8() != 0;
        record.fadedOut = reader.U8() != 0;
        reader.Skip(kPadding);
        record.frame = reader.I32();
    }
    return records;
}

Bytes FormatStateFile(const std::vector<StateRecord>& records)
{
    ByteWriter file{ByteOrder::LittleEndian};
    file.Text(kMagic);
    file.U16(kVersion);
    file.Zeros(kPadding);
    file.U32(static_cast<std::uint32_t>(records.size()));
    for (const auto& [index, visible, fadedOut, frame] : records)
    {
        file.U32(index);
        file.U8(visible);
        file.U8(fadedOut);
        file.Zeros(kPadding);
        file.I32(frame);
    }
    return file.GetBytes();
}

bool IsNewerStateFile(ByteView bytes)
{
    ByteReader reader{bytes, ByteOrder::LittleEndian};
    return ReadVersion(reader) > kLastReadableVersion;
}

} // namespace ovra::v4
