// Windows paths taken apart as text; nothing here asks the disk. Both slashes separate, a folder ends in its
// separator, and the views returned point into the argument.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ovra {

inline constexpr std::wstring_view kPathSeparators = L"\\/";

// For "C:\Music\Song.mp3": "C:\Music\", "Song.mp3", ".mp3" and "C:\Music\Song".
std::wstring_view FolderOf(std::wstring_view path);
std::wstring_view FileNameOf(std::wstring_view path);
std::wstring_view ExtensionOf(std::wstring_view path);
std::wstring_view WithoutExtension(std::wstring_view path);

// Extensions are given with their dot and match in any case.
bool HasExtension(std::wstring_view path, std::wstring_view extension);
bool HasExtension(std::wstring_view path, std::initializer_list<std::wstring_view> extensions);

// The folder with a closing backslash; an empty text stays empty.
std::wstring AsFolder(std::wstring_view folder);

// The part of a path that names its drive or share, such as "C:" or "\\server\share"; empty for a relative path.
std::wstring_view VolumeOf(std::wstring_view path);

// Starts with a drive or a separator.
bool IsRootedPath(std::wstring_view path);

// Starts with "scheme://".
bool IsAddress(std::wstring_view path);

// Names a device in whatever folder it stands, like "NUL" or "com1.txt".
bool IsDeviceName(std::wstring_view fileName);

// Leads to a network share or a device, or climbs with "..": not to be followed when somebody else's file names it.
bool IsEscapingPath(std::wstring_view path);

// Makes outside text usable as part of one file name: separators and illegal characters become '_'.
std::wstring SanitiseFileName(std::wstring_view text);

} // namespace ovra
