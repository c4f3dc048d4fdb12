// The questions that Songbook asks of the disk about paths that it was given. A share that has stopped answering may
// never answer them, so the interface thread asks only what it must, and about a name that nothing else explains.
#pragma once

#include "Base/BoundedCall.h"
#include "Base/Bytes.h"
#include "Base/File.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovra {

// Whether the path names a folder; nothing when the disk answered with an error that does not say that it is not
// there, as that says nothing about what it is. One that refuses access is no folder to be listed.
std::optional<bool> IsFolderOnDisk(const std::wstring& path);

// What the disk says of a file. Only an answer that the name is not there, or cannot be, on a volume that is there
// makes it missing (Base/File.h IsMissingError): any other error, such as a share whose server is down or that refuses
// access, or a drive letter that names nothing now, says nothing about the file.
enum class FilePresence
{
    Missing,
    There,
    Unknown,
};
FilePresence FilePresenceOnDisk(const std::wstring& path);
std::optional<Bytes> ReadFromDisk(const std::wstring& path);
// The same, telling whether a file that could not be read stays so: it is not there, refuses to be read, or is too
// large. Any other error, as a share whose server is down gives, says nothing of what the file holds.
struct DiskReading
{
    std::optional<Bytes> contents;
    bool final = true;
};
DiskReading TryReadingFromDisk(const std::wstring& path);
[[nodiscard]] bool WriteToDisk(const std::wstring& path, ByteView contents); // replaces the file
// Nothing when the listing ended in an error other than that the folder is not there (Base/File.h TryListingFolder).
std::optional<std::vector<FolderEntry>> ListFolderOnDisk(const std::wstring& folder);

// The same question on another thread, which whoever asks it while it is out joins. The outer nothing of its answer:
// not in time; the inner: the disk could not tell.
// `asking` is called on the call's thread as the disk is asked, and destroyed only once the answer is in.
using FolderQuestionCall = BoundedCall<std::optional<bool>>;
FolderQuestionCall AskWhetherFolder(const std::wstring& path, std::function<void()> asking = {});

// Lets a test see each question, with its path, on the thread that asks it, before it is asked.
void WatchDisk(std::function<void(const std::wstring& path)> watch);

} // namespace ovra
