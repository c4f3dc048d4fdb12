// Playlists on disk, in the format that their extension names.
#pragma once

#include "Framework/Messages/PlayerMessages.h"
#include "Songbook/List/PlaylistEntry.h"

#include <optional>
#include <string>

namespace ovra {

// What a read of a playlist file found. No entries when it is of no known format or could not be read; that is final
// unless the disk answered with an error that says nothing of the file (Disk.h TryReadingFromDisk).
struct PlaylistReading
{
    std::optional<Entries> entries;
    bool unanswered = false;
};
PlaylistReading TryReadingPlaylistFile(const std::wstring& path, const FormatList& formats);

// Only M3U is written, so a playlist of another format must not be saved over.
bool IsWritablePlaylist(std::wstring_view path);

// The file's contents: UTF-8 for ".m3u8" and ANSI for any other name, unless ANSI would spoil an entry's path.
std::string FormatPlaylistFile(std::wstring_view path, const Entries& entries);

// Replaces the file with those contents.
[[nodiscard]] bool WritePlaylistFile(const std::wstring& path, const Entries& entries);

} // namespace ovra
