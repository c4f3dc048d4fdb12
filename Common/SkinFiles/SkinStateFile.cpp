#include "SkinFiles/SkinStateFile.h"

#include "Base/ByteWriter.h"

#include <cmath>
#include <optional>

namespace ovra::SkinStateFile {
namespace {

constexpr std::string_view kMagic = "OSVC";
constexpr std::uint16_t kVersion = 6; // later ones are read too
constexpr std::size_t kPadding = 2;
constexpr std::uint32_t kLongestId = 260;

std::optional<SkinStateRecord> ReadRecord(ByteReader& reader)
{
    SkinStateRecord record;
    record.index = reader.U32();
    record.visible = reader.U8() != 0;
    record.fadedOut = reader.U8() != 0;
    reader.Skip(kPadding);
    record.frame = reader.I32();
    record.paused = reader.U8() != 0;
    record.reverse = reader.U8() != 0;
    reader.Skip(kPadding);
    record.opacity = reader.F32();

    const std::uint32_t idLength = reader.U32();
    if (idLength > kLongestId)
        return std::nullopt;
    for (std::uint32_t unit = 0; unit < idLength; ++unit)
        record.id += static_cast<wchar_t>(reader.U16());
    record.id.resize(std::min(record.id.find(L'\0'), record.id.size()));
    return reader.Ok() ? std::optional{record} : std::nullopt;
}

void WriteRecord(ByteWriter& writer, const SkinStateRecord& record)
{
    writer.U32(record.index);
    writer.U8(record.visible);
    writer.U8(record.fadedOut);
    writer.Zeros(kPadding);
    writer.I32(record.frame);
    writer.U8(record.paused);
    writer.U8(record.reverse);
    writer.Zeros(kPadding);
    writer.F32(record.opacity);
    writer.U32(static_cast<std::uint32_t>(record.id.size()));
    for (const wchar_t unit : record.id)
        writer.U16(static_cast<std::uint16_t>(unit));
}

} // namespace

SkinState Parse(ByteView bytes)
{
    ByteReader reader{bytes, ByteOrder::LittleEndian};
    if (reader.Text(kMagic.size()) != kMagic || reader.U16() < kVersion)
        return {};
    reader.Skip(kPadding);

    SkinState state;
    for (std::uint32_t count = reader.U32(); count > 0; --count)
    {
        std::optional<SkinStateRecord> record = ReadRecord(reader);
        if (!record)
            break;
        if (record->frame >= 0 && std::isfinite(record->opacity))
            state.push_back(std::move(*record));
    }
    return state;
}

Bytes Format(const SkinState& state)
{
    ByteWriter writer{ByteOrder::LittleEndian};
    writer.Text(kMagic);
    writer.U16(kVersion);
    writer.Zeros(kPadding);
    writer.U32(static_cast<std::uint32_t>(state.size()));
    for (const SkinStateRecord& record : state)
        WriteRecord(writer, record);
    return writer.GetBytes();
}

} // namespace ovra::SkinStateFile
