/*
 * Puts questions about paths to the disk and sorts failures into those that settle the matter and
 * those that leave it open. Each question shows its path to an optional watcher, shared by all
 * threads under a mutex, before the disk is touched. The work runs on the calling thread, except
 * that AskWhetherFolder wraps its question in a BoundedCall.
 */
#include "Songbook/Files/Disk.h"

#include "Base/File.h"
#include "Base/Path.h"

#include <mutex>

namespace ovra {
namespace {

std::mutex g_watchLock;
std::function<void(const std::wstring&)> g_watch;

void Watch(const std::wstring& path)
{
    // The watcher is called from a copy with the lock released, so it may itself ask the disk or
    // call WatchDisk without deadlock.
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
    // One that refuses to be looked at would refuse to be listed as well: nothing comes of it either way.
    if (const DWORD error = GetLastError(); error == ERROR_ACCESS_DENIED || IsMissingError(path, error))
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
    // A folder of that name is no file, so it counts as Missing.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? FilePresence::Missing : FilePresence::There;
    return IsMissingError(path, GetLastError()) ? FilePresence::Missing : FilePresence::Unknown;
}

std::optional<Bytes> ReadFromDisk(const std::wstring& path)
{
    Watch(path);
    return ReadWholeFile(path);
}

DiskReading TryReadingFromDisk(const std::wstring& path)
{
    Watch(path);
    DiskReading reading{ReadWholeFile(path)};
    if (!reading.contents)
    {
        // One that shrank while it was read is read again.
        const DWORD error = GetLastError();
        // The error code is taken right after the failed read, as a later system call could
        // overwrite it. After a successful read `final` keeps its default, true.
        reading.final = error == ERROR_FILE_TOO_LARGE || error == ERROR_ACCESS_DENIED || IsMissingError(path, error);
    }
    return reading;
}

bool WriteToDisk(const std::wstring& path, ByteView contents)
{
    Watch(path);
    return ReplaceFileContents(path, contents);
}

std::optional<std::vector<FolderEntry>> ListFolderOnDisk(const std::wstring& folder)
{
    Watch(folder);
    return TryListingFolder(folder);
}

void WatchDisk(std::function<void(const std::wstring& path)> watch)
{
    const std::lock_guard lock{g_watchLock};
    // An empty function ends the watching, but a question that has already copied the old watcher
    // may still call it.
    g_watch = std::move(watch);
}

} // namespace ovra
