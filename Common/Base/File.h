// Files and folders by wide path. A user's file is replaced, never overwritten: whatever happens during a save, the
// old contents or the new ones are there, whole.
#pragma once

#include "Base/Bytes.h"
#include "Base/Win32.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovra {

bool PathExists(const std::wstring& path);
bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);

// Whether an error that the system gave for a path says that the name is not there, or cannot be: not found, or not
// a valid name, on a volume that is there. A drive letter that names nothing now, such as an unplugged disk or a
// mapped drive not yet connected, and a share that does not answer say nothing about the file; so does every other
// error, such as access denied, a sharing violation or a network error.
bool IsMissingError(const std::wstring& path, DWORD error);

// Opens a file and reads its first byte: ERROR_SUCCESS when that worked or the file is empty, else the system's error.
// For telling a file that was read and holds nothing from one that could not be read.
DWORD TryReadingFile(const std::wstring& path);

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolders(const std::wstring& folder);

// The path made absolute against the working directory.
std::wstring FullPathOf(const std::wstring& path);

// The file of a loaded module; the program's own by default.
std::wstring ModulePath(HMODULE module = nullptr);

// Whether two names are the same to the file system, which ignores case in every script.
bool IsSamePath(std::wstring_view a, std::wstring_view b);

// When the file was last written, in the file system's steps of 100 ns; nothing when it is missing. The file is not
// opened, so nobody is kept from it meanwhile.
std::optional<std::uint64_t> WriteTimeOf(const std::wstring& path);

// In bytes, without opening the file; nothing when it cannot be asked.
std::optional<std::uint64_t> SizeOf(const std::wstring& path);

struct FolderEntry
{
    std::wstring name;
    DWORD attributes = 0;

    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
};

// What matches a pattern such as "C:\Music\*", in the file system's order, without "." and "..". The visitor returns
// false to stop.
void VisitFolder(const std::wstring& pattern, const std::function<bool(const FolderEntry&)>& visit);
std::vector<FolderEntry> ListFolder(const std::wstring& pattern);

// Whether a listing that ended in the error has said all that it will: the folder is not there (IsMissingError), is a
// file, or refuses to be listed. Any other, as a share whose server is down gives, says nothing of what it holds.
bool IsFinalListingError(const std::wstring& folder, DWORD error);

// Everything in a folder, without "." and "..". Nothing when the listing ended in an error that is not final
// (IsFinalListingError): what it holds is not known then. A folder whose listing is final and refused lists as empty.
std::optional<std::vector<FolderEntry>> TryListingFolder(const std::wstring& folder);

inline constexpr std::size_t kMaxFileSize = std::size_t{512} << 20;

// Nothing when the file is missing, larger than maxSize or cannot be read to its end; the last error then says why,
// ERROR_FILE_TOO_LARGE and ERROR_HANDLE_EOF (it shrank meanwhile) among others. It locks nobody out meanwhile.
std::optional<Bytes> ReadWholeFile(const std::wstring& path, std::size_t maxSize = kMaxFileSize);

// A sibling file that takes the target's place on Commit, and is deleted otherwise.
class FileReplacement
{
public:
    explicit FileReplacement(std::wstring target);
    // With a sibling of the caller's naming, which must be in the target's folder.
    FileReplacement(std::wstring target, std::wstring sibling);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // Where the new contents are to be written. The file must be closed again before Commit.
    const std::wstring& GetPath() const { return m_sibling; }
    bool Write(ByteView contents) const;
    bool CopyFrom(const std::wstring& source) const;

    // Flushes the sibling and renames it, keeping the target's attributes. A read-only target is a failure.
    [[nodiscard]] bool Commit() const;

private:
    std::wstring m_target;
    std::wstring m_sibling;
};

// Keeps a copy of a file that was read with damage beside it, before the program replaces it with what it could read:
// "Settings.dat" is copied to "Settings.damaged.dat", or to "Settings.damaged-2.dat" and so on when an earlier copy
// has that name. A copy with the same contents that is there already counts, and once all 99 names are taken the
// oldest copy gives way. A failed copy leaves nothing behind. Whether the file's contents are kept.
[[nodiscard]] bool KeepDamagedCopy(const std::wstring& path);

[[nodiscard]] bool ReplaceFileContents(const std::wstring& path, ByteView contents);
[[nodiscard]] bool ReplaceWithCopy(const std::wstring& path, const std::wstring& source);

} // namespace ovra
