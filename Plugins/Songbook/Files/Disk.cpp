#include "Songbook/Files/Disk.h"

#include "Base/File.h"
#include "Base/Handles.h"
#include "Base/Path.h"

#include <mutex>

namespace ovra {
namespace {

std::mutex g_watchLock;
std::function<void(const std::wstring&)> g_watch;

void Watch(const std::wstring& path)
{
    std::function<void(const std::wstring&)> watch;
    {
        const std::lock_guard lock{g_watchLock};
        watch = g_watch;
    }
    if (watch)
        watch(path);
}

} // namespace

std::optional<bool> IsFolderOnDisk(const std::wstring& path)
{
    Watch(path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (IsMissingError(path, GetLastError()))
        return false;
    return std::nullopt;
}

FolderQuestionCall AskWhetherFolder(const std::wstring& path, std::function<void()> asking)
{
    return {L"kind", path, [path, asking = std::move(asking)] {
                if (asking)
                    asking();
                return IsFolderOnDisk(path);
            }};
}

FilePresence FilePresenceOnDisk(const std::wstring& path)
{
    Watch(path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? FilePresence::Missing : FilePresence::There;
    return IsMissingError(path, GetLastError()) ? FilePresence::Missing : FilePresence::Unknown;
}

std::optional<Bytes> ReadFromDisk(const std::wstring& path)
{
    Watch(path);
    return ReadWholeFile(path);
}

std::optional<std::vector<FolderEntry>> ListFolderOnDisk(const std::wstring& folder)
{
    Watch(folder);
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found;
    const UniqueSearch search{FindFirstFileW((AsFolder(folder) + L"*").c_str(), &found)};
    if (!search)
    {
        // A folder with nothing in it, such as the root of an empty drive, matches nothing.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || IsMissingError(folder, error))
            return entries;
        return std::nullopt;
    }
    do
    {
        FolderEntry entry{found.cFileName, found.dwFileAttributes};
        if (entry.name != L"." && entry.name != L"..")
            entries.push_back(std::move(entry));
    } while (FindNextFileW(search.get(), &found));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        return std::nullopt; // cut off: the rest is not known
    return entries;
}

void WatchDisk(std::function<void(const std::wstring& path)> watch)
{
    const std::lock_guard lock{g_watchLock};
    g_watch = std::move(watch);
}

} // namespace ovra
