#include "SkinFiles/Previews/SkinPreviewFile.h"

#include "Base/ByteWriter.h"
#include "Base/File.h"
#include "Base/Zip.h"

namespace ovra::SkinPreviewFile {
namespace {

constexpr std::string_view kMagic = "OT";
constexpr std::size_t kReserved = 2;
constexpr const wchar_t* kMember = L"OTN";
constexpr std::size_t kLargestFile = 4 * PreviewCell::kByteCount;

bool IsStale(const std::wstring& path, std::uint64_t skinWriteTime)
{
    const Bytes file = ReadWholeFile(path, kLargestFile).value_or(Bytes{});
    ByteReader header{file, ByteOrder::LittleEndian};
    const std::string_view magic = header.Text(kMagic.size());
    header.Skip(kReserved);
    const std::uint64_t low = header.U32();
    const std::uint64_t high = header.U32();
    return !header.Ok() || magic != kMagic || (high << 32 | low) != skinWriteTime;
}

} // namespace

std::optional<PreviewCell> Read(const std::wstring& path, std::uint64_t skinWriteTime)
{
    if (IsStale(path, skinWriteTime))
        return std::nullopt;

    ZipReader archive{path};
    const ZipMember* member = archive.Find(kMember);
    std::optional<Bytes> bytes = member ? archive.Read(*member, PreviewCell::kByteCount) : std::nullopt;
    if (!bytes || bytes->size() != PreviewCell::kByteCount)
        return std::nullopt;
    return PreviewCell{std::move(*bytes)};
}

bool Write(const std::wstring& path, const PreviewCell& cell, std::uint64_t skinWriteTime)
{
    ByteWriter header{ByteOrder::LittleEndian};
    header.Text(kMagic);
    header.Zeros(kReserved);
    header.U32(static_cast<std::uint32_t>(skinWriteTime));
    header.U32(static_cast<std::uint32_t>(skinWriteTime >> 32));
    header.U32(static_cast<std::uint32_t>(cell.bytes.size()));
    return WriteZip(path, {{kMember, cell.bytes}}, header.GetBytes());
}

} // namespace ovra::SkinPreviewFile
