#include "Host/FolderOperations.h"

#include "Base/File.h"
#include "Base/Path.h"

#include <algorithm>
#include <shellapi.h>

namespace ovra {
namespace {

// The low bits are dropped, since file systems round times differently.
constexpr int kFingerprintShift = 4;

bool RunOnContents(UINT operation, const std::wstring& folder, const std::wstring& destination, HWND progressOwner)
{
    // The shell takes lists of names, which end in a second NUL.
    const std::wstring from = folder + L"*.*" + L'\0';
    const std::wstring to = destination + L'\0';

    SHFILEOPSTRUCTW request{progressOwner, operation, from.c_str(), destination.empty() ? nullptr : to.c_str()};
    request.fFlags =
        FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI | (progressOwner ? FOF_SIMPLEPROGRESS : FOF_SILENT);
    return SHFileOperationW(&request) == 0 && !request.fAnyOperationsAborted;
}

std::vector<FolderEntry> ListVisibleEntries(const std::wstring& folder)
{
    std::vector<FolderEntry> entries = ListFolder(folder + L"*");
    std::erase_if(entries, [](const FolderEntry& entry) { return entry.name.starts_with(L'.'); });
    return entries;
}

} // namespace

bool DeleteFolder(const std::wstring& folder)
{
    // An empty or relative path would stand for the working directory, which is the program's own.
    if (!IsRootedPath(folder) || !FolderExists(folder))
        return false;
    RunOnContents(FO_DELETE, AsFolder(folder), {}, nullptr);
    return RemoveDirectoryW(folder.c_str());
}

bool CopyFolderContents(const std::wstring& source, const std::wstring& destination, HWND progressOwner)
{
    return FolderExists(source) && RunOnContents(FO_COPY, source, destination, progressOwner);
}

std::uint32_t FileFingerprint(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file) ||
        (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return INVALID_FILE_SIZE >> kFingerprintShift;

    const FILETIME& written = file.ftLastWriteTime;
    return (written.dwLowDateTime + written.dwHighDateTime + file.nFileSizeLow) >> kFingerprintShift;
}

std::uint32_t FolderFingerprint(const std::wstring& folder)
{
    std::uint32_t sum = 0;
    for (const FolderEntry& entry : ListVisibleEntries(folder))
        sum += FileFingerprint(folder + entry.name);
    return sum >> kFingerprintShift;
}

std::size_t CountFiles(const std::wstring& folder)
{
    const auto isFile = [](const FolderEntry& entry) { return !entry.IsFolder(); };
    return static_cast<std::size_t>(std::ranges::count_if(ListVisibleEntries(folder), isFile));
}

} // namespace ovra
