#include "Base/Zip.h"

#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Text.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <minizip/iowin32.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr std::size_t kReadStep = std::size_t{1} << 20;

zlib_filefunc64_def WidePathFunctions()
{
    zlib_filefunc64_def functions;
    fill_win32_filefunc64W(&functions);
    return functions;
}

bool WriteMember(zipFile archive, const ZipContent& member)
{
    const zip_fileinfo info{};
    return zipOpenNewFileInZip(archive, WideToUtf8(member.name).c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
           zipWriteInFileInZip(archive, member.bytes.data(), static_cast<unsigned>(member.bytes.size())) == ZIP_OK &&
           zipCloseFileInZip(archive) == ZIP_OK;
}

} // namespace

ZipReader::ZipReader(const std::wstring& path)
{
    zlib_filefunc64_def functions = WidePathFunctions();
    m_archive.reset(unzOpen2_64(path.c_str(), &functions));
    if (!m_archive)
        return;

    int status = unzGoToFirstFile(m_archive.get());
    while (status == UNZ_OK && ListCurrentMember())
        status = unzGoToNextFile(m_archive.get());
    m_listedWhole = status == UNZ_END_OF_LIST_OF_FILE;
}

const ZipMember* ZipReader::Find(std::wstring_view name) const
{
    const auto found =
        std::ranges::find_if(m_members, [&](const ZipMember& member) { return EqualsNoCase(member.name, name); });
    return found == m_members.end() ? nullptr : &*found;
}

std::optional<Bytes> ZipReader::Read(const ZipMember& member, std::size_t maxSize)
{
    const unz64_file_pos position{member.directoryOffset, member.index};
    if (member.size > maxSize || unzGoToFilePos64(m_archive.get(), &position) != UNZ_OK ||
        unzOpenCurrentFile(m_archive.get()) != UNZ_OK)
        return std::nullopt;

    // The buffer grows with what really arrives, not with what the archive claims.
    Bytes contents;
    bool whole = true;
    while (whole && contents.size() < member.size)
    {
        const std::size_t done = contents.size();
        const std::size_t step = std::min(static_cast<std::size_t>(member.size) - done, kReadStep);
        contents.resize(done + step);
        whole =
            unzReadCurrentFile(m_archive.get(), &contents[done], static_cast<unsigned>(step)) == static_cast<int>(step);
    }
    const bool checksumHolds = unzCloseCurrentFile(m_archive.get()) == UNZ_OK;
    if (!whole || !checksumHolds)
        return std::nullopt;
    return contents;
}

void ZipReader::CloseArchive(void* archive)
{
    unzClose(archive);
}

bool ZipReader::ListCurrentMember()
{
    unz_file_info64 info;
    const auto describe = [&](std::string& name) {
        return unzGetCurrentFileInfo64(m_archive.get(), &info, name.empty() ? nullptr : name.data(),
                                       static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) == UNZ_OK;
    };
    std::string name;
    if (!describe(name))
        return false;
    name.resize(info.size_filename);

    unz64_file_pos position;
    if (!describe(name) || unzGetFilePos64(m_archive.get(), &position) != UNZ_OK)
        return false;
    // The name ends at its first NUL, as it would for the file system.
    m_members.push_back(
        {DecodeUtf8OrAnsi(name.c_str()), info.uncompressed_size, position.pos_in_zip_directory, position.num_of_file});
    return true;
}

bool WriteZip(const std::wstring& path, const std::vector<ZipContent>& members, ByteView header)
{
    const FileReplacement replacement{path};
    if (!replacement.Write(header))
        return false;
    zlib_filefunc64_def functions = WidePathFunctions();
    const zipFile archive = zipOpen2_64(replacement.GetPath().c_str(), APPEND_STATUS_CREATEAFTER, nullptr, &functions);
    if (!archive)
        return false;
    const bool written =
        std::ranges::all_of(members, [&](const ZipContent& member) { return WriteMember(archive, member); });
    return zipClose(archive, nullptr) == ZIP_OK && written && replacement.Commit();
}

} // namespace ovra
