/*
 * Wraps the Win32 calls that test, list, read and replace files. Replacing takes several steps:
 * FileReplacement fills a sibling file, Commit flushes it and renames it over the target, and the
 * destructor deletes whatever sibling is left, so a failure before the rename leaves the target as
 * it was. Write or CopyFrom must therefore succeed before Commit is called. Failures come back as
 * false, nothing or an error code, and some functions read GetLastError after a failed call, so no
 * other call may come between.
 */
#include "Base/File.h"

#include "Base/Handles.h"
#include "Base/Path.h"
#include "Base/Text.h"

#include <atomic>

namespace ovra {
namespace {

// Reading with this lets others go on writing, renaming or deleting the file meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kLongestPath = 32767;

UniqueHandle Open(const std::wstring& path, DWORD access, DWORD share, DWORD disposition)
{
    return UniqueHandle{CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)};
}

// The name is short, so that it fits wherever the target's does, and no two writers share it.
std::wstring SiblingOf(const std::wstring& target)
{
    static std::atomic<unsigned> count;
    // It lies in the target's own folder because RenameOver moves within one volume only. Thread
    // 0x1a2c with a count of 0 gives "~1a2c-0.tmp".
    return std::wstring{FolderOf(target)} + FormatString(L"~%lx-%x.tmp", GetCurrentThreadId(), count++);
}

// Puts the file's contents on the disk and gives it the creation time of the file that it replaces.
bool Flush(const std::wstring& path, const FILETIME* created)
{
    // FlushFileBuffers needs a handle with write access, hence the opening for writing though
    // nothing is written.
    const UniqueHandle file = Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    // A creation time that cannot be set is let go; only the flush decides the result.
    if (file && created)
        SetFileTime(file.get(), created, nullptr, nullptr);
    return file && FlushFileBuffers(file.get());
}

// No rename succeeds while somebody has the target open, as an indexer or a virus scanner does for a moment.
bool RenameOver(const std::wstring& source, const std::wstring& target)
{
    // Ten tries have nine pauses between them, so a target that stays blocked costs the caller at
    // least 180 ms. Every error is tried again, lasting ones too.
    constexpr int kAttempts = 10;
    constexpr DWORD kPauseMs = 20;
    for (int attempt = 1;; ++attempt)
    {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (attempt == kAttempts)
            return false;
        Sleep(kPauseMs);
    }
}

// Never over an existing file. What a failure leaves, as on a full disk, is deleted again.
bool WriteNewFile(const std::wstring& path, ByteView contents)
{
    UniqueHandle file = Open(path, GENERIC_WRITE, 0, CREATE_NEW);
    if (!file)
        return false;
    DWORD written = 0;
    // The size is cut to 32 bits for the call, but the count is compared with the full size, so
    // contents of 4 GB or more count as a failure.
    const bool whole = WriteFile(file.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                       written == contents.size() && FlushFileBuffers(file.get());
    // Closed before the deletion, which would fail while this handle, opened without sharing, is
    // still there.
    file.reset();
    if (!whole)
        DeleteFileW(path.c_str());
    return whole;
}

} // namespace

// Any failure to get the attributes counts as absence, a refused access or a silent share
// included.
bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Tells whether the error means that the path is really not there, rather than out of reach for
// now.
bool IsMissingError(const std::wstring& path, DWORD error)
{
    switch (error)
    {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        // A malformed name can exist on no volume, so the volume need not be asked.
        return true;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        break;
    default:
        return false;
    }
    // "Not found" also comes from a drive or share that is away, so it is believed only when the
    // volume's root answers. A path without a volume has nothing to ask and counts as missing.
    const std::wstring_view volume = VolumeOf(path);
    return volume.empty() || PathExists(AsFolder(volume));
}

DWORD TryReadingFile(const std::wstring& path)
{
    const UniqueHandle file = Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING);
    if (!file)
        return GetLastError();
    char first = 0;
    DWORD read = 0;
    // One byte is read because a file may open and still refuse to be read, as when a part of it
    // is locked. An empty file reads zero bytes without an error and so succeeds.
    return ReadFile(file.get(), &first, 1, &read, nullptr) ? ERROR_SUCCESS : GetLastError();
}

bool CreateFolders(const std::wstring& folder)
{
    if (FolderExists(folder))
        return true;
    // Separators at the end go first, so that FolderOf finds the parent and not the folder itself.
    const std::wstring path = folder.substr(0, folder.find_last_not_of(kPathSeparators) + 1);
    // The parent's result is not looked at: if it could not be made, creating this folder fails as
    // well.
    if (const std::wstring parent{FolderOf(path)}; !parent.empty())
        CreateFolders(parent);
    // Another thread or process may have made the folder since the check above, which is as good.
    return CreateDirectoryW(path.c_str(), nullptr) || FolderExists(path);
}

std::wstring FullPathOf(const std::wstring& path)
{
    // With no buffer the call returns the size with the closing NUL, and with one the length
    // without it: 5, then 4 for "C:\a". Should the result have grown in between, it no longer fits
    // and the path is returned as it came.
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    return length > 0 && length < full.size() ? full.substr(0, length) : path;
}

std::wstring ModulePath(HMODULE module)
{
    std::wstring path(kLongestPath, L'\0');
    // A failed call returns 0, which gives an empty path.
    return path.substr(0, GetModuleFileNameW(module, path.data(), kLongestPath));
}

// Compares the text only, without regard to case: "C:\a" and "C:\a\" differ, as do a relative path
// and its full form. Different lengths can be ruled out at once, since the ordinal comparison
// matches unit by unit.
bool IsSamePath(std::wstring_view a, std::wstring_view b)
{
    const int length = static_cast<int>(a.size());
    return a.size() == b.size() &&
           (a == b || CompareStringOrdinal(a.data(), length, b.data(), length, TRUE) == CSTR_EQUAL);
}

std::optional<std::uint64_t> WriteTimeOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file))
        return std::nullopt;
    // The high half is widened before the shift, which would otherwise push it out of 32 bits.
    return std::uint64_t{file.ftLastWriteTime.dwHighDateTime} << 32 | file.ftLastWriteTime.dwLowDateTime;
}

std::optional<std::uint64_t> SizeOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file))
        return std::nullopt;
    return std::uint64_t{file.nFileSizeHigh} << 32 | file.nFileSizeLow;
}

// A visitor that returns false ends the walk. A pattern that matches nothing, a failed search and
// a listing cut off midway all look alike here; TryListingFolder tells them apart.
void VisitFolder(const std::wstring& pattern, const std::function<bool(const FolderEntry&)>& visit)
{
    WIN32_FIND_DATAW found;
    const UniqueSearch search{FindFirstFileW(pattern.c_str(), &found)};
    for (bool more = bool{search}; more; more = FindNextFileW(search.get(), &found))
    {
        const FolderEntry entry{found.cFileName, found.dwFileAttributes};
        if (entry.name != L"." && entry.name != L".." && !visit(entry))
            return;
    }
}

std::vector<FolderEntry> ListFolder(const std::wstring& pattern)
{
    std::vector<FolderEntry> entries;
    VisitFolder(pattern, [&](const FolderEntry& entry) {
        entries.push_back(entry);
        return true;
    });
    return entries;
}

bool IsFinalListingError(const std::wstring& folder, DWORD error)
{
    switch (error)
    {
    // A folder that refuses to be listed, such as a drive's "System Volume Information" or an old junction among the
    // user's documents, will refuse again: it holds nothing to be found.
    case ERROR_ACCESS_DENIED:
    // A file: nothing to list.
    case ERROR_DIRECTORY:
        return true;
    default:
        // A folder with nothing in it, such as the root of an empty drive, matches nothing, which counts as missing.
        return IsMissingError(folder, error);
    }
}

// An empty list means that there is nothing to find, now or later; nothing at all means that the
// folder could not be read this time and may be asked again.
std::optional<std::vector<FolderEntry>> TryListingFolder(const std::wstring& folder)
{
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found;
    const UniqueSearch search{FindFirstFileW((AsFolder(folder) + L"*").c_str(), &found)};
    if (!search)
    {
        if (IsFinalListingError(folder, GetLastError()))
            return entries;
        return std::nullopt;
    }
    // The search was opened with its first entry already in `found`, so that one is taken before
    // the next is asked for.
    do
    {
        FolderEntry entry{found.cFileName, found.dwFileAttributes};
        if (entry.name != L"." && entry.name != L"..")
            entries.push_back(std::move(entry));
    } while (FindNextFileW(search.get(), &found));
    // This must follow the last FindNextFileW directly, since any other call could replace its
    // error.
    if (GetLastError() != ERROR_NO_MORE_FILES)
        return std::nullopt; // cut off: the rest is not known
    return entries;
}

std::optional<Bytes> ReadWholeFile(const std::wstring& path, std::size_t maxSize)
{
    const UniqueHandle file = Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    // ReadFile takes a 32-bit size, so 4 GB and more is refused whatever maxSize allows. The error
    // is set by hand, as no system call has failed.
    if (size.HighPart != 0 || size.LowPart > maxSize)
    {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return std::nullopt;
    }

    Bytes contents(size.LowPart);
    DWORD read = 0;
    if (!ReadFile(file.get(), contents.data(), size.LowPart, &read, nullptr))
        return std::nullopt;
    // Only shrinking shows here: bytes added after the size was taken are left unread.
    if (read != size.LowPart)
    {
        SetLastError(ERROR_HANDLE_EOF); // it has shrunk since its size was taken
        return std::nullopt;
    }
    return contents;
}

// SiblingOf reads m_target, so that member must be declared before m_sibling.
FileReplacement::FileReplacement(std::wstring target) : m_target(std::move(target)), m_sibling(SiblingOf(m_target)) {}

// The given sibling must be on the target's volume for the rename to work, and must be no file
// worth keeping, since it is overwritten and finally deleted.
FileReplacement::FileReplacement(std::wstring target, std::wstring sibling)
    : m_target(std::move(target)), m_sibling(std::move(sibling))
{}

// After a successful Commit the sibling's name is gone, and the deletion finds nothing.
FileReplacement::~FileReplacement()
{
    DeleteFileW(m_sibling.c_str());
}

bool FileReplacement::Write(ByteView contents) const
{
    // The data may still be in the system's cache when this returns; Commit flushes it.
    const UniqueHandle file = Open(m_sibling, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    return file && WriteFile(file.get(), contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
           written == contents.size();
}

bool FileReplacement::CopyFrom(const std::wstring& source) const
{
    // The copy of a read-only file could be neither changed nor deleted.
    return CopyFileW(source.c_str(), m_sibling.c_str(), FALSE) &&
           SetFileAttributesW(m_sibling.c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool FileReplacement::Commit() const
{
    // Zeroed, so that a target that does not exist has no attributes and passes the checks below.
    WIN32_FILE_ATTRIBUTE_DATA old{};
    const bool replaces = GetFileAttributesExW(m_target.c_str(), GetFileExInfoStandard, &old);
    // A read-only target is left alone, and a folder cannot be replaced by a file.
    if (old.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Flushed before the rename, so that a power cut cannot leave the target's name on contents
    // that never reached the disk.
    if (!Flush(m_sibling, replaces ? &old.ftCreationTime : nullptr))
        return false;
    // Set before the rename, so that the target never appears without them. The call replaces the
    // whole set, hence the archive attribute is added again.
    if (const DWORD kept = old.dwFileAttributes & kKeptAttributes)
        SetFileAttributesW(m_sibling.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
    return RenameOver(m_sibling, m_target);
}

// Copies the file beside itself as ".damaged", then ".damaged-2" up to ".damaged-99", each before
// the extension. True also when an equal copy exists already.
bool KeepDamagedCopy(const std::wstring& path)
{
    constexpr int kMostCopies = 99;
    const std::optional<Bytes> contents = ReadWholeFile(path);
    if (!contents)
        return false;

    const std::wstring stem{WithoutExtension(path)};
    const std::wstring extension{ExtensionOf(path)};
    std::optional<std::wstring> free;
    std::optional<std::wstring> oldest;
    std::uint64_t oldestTime = UINT64_MAX;
    // All the names are looked at even once a free one is known, since an equal copy may stand
    // behind a gap.
    for (int number = 1; number <= kMostCopies; ++number)
    {
        std::wstring copy =
            stem + (number == 1 ? std::wstring{L".damaged"} : FormatString(L".damaged-%d", number)) + extension;
        WIN32_FILE_ATTRIBUTE_DATA found;
        if (!GetFileAttributesExW(copy.c_str(), GetFileExInfoStandard, &found))
        {
            // Only a name reported as not found is free; after another error, such as a refused
            // access, something may be there.
            if (!free && (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND))
                free = std::move(copy);
            continue;
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        // The sizes are compared first, so that only a copy of the same size is read.
        if ((std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow) == contents->size() &&
            ReadWholeFile(copy) == contents)
            return true; // kept already, as when the damaged file could not be replaced at an earlier start
        // Commit would refuse to replace it. This comes after the comparison, so that an equal
        // read-only copy still counts.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            continue;
        const std::uint64_t written =
            std::uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32 | found.ftLastWriteTime.dwLowDateTime;
        if (written < oldestTime)
        {
            oldestTime = written;
            oldest = std::move(copy);
        }
    }
    // Should somebody take the name in the meantime, this fails rather than overwrite their file.
    if (free)
        return WriteNewFile(*free, *contents);
    // With no name free the copy written longest ago gives way; without one that can be replaced,
    // the answer is false.
    return oldest && ReplaceFileContents(*oldest, *contents);
}

bool ReplaceFileContents(const std::wstring& path, ByteView contents)
{
    const FileReplacement replacement{path};
    return replacement.Write(contents) && replacement.Commit();
}

bool ReplaceWithCopy(const std::wstring& path, const std::wstring& source)
{
    const FileReplacement replacement{path};
    return replacement.CopyFrom(source) && replacement.Commit();
}

} // namespace ovra
