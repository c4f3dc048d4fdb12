// "Ovra.m3u8" in the settings folder, which keeps the list from one run to the next without asking the user.
#pragma once

#include "Songbook/List/Playlist.h"

#include <optional>

namespace ovra {

class CurrentPlaylistFile
{
public:
    // Without a folder nothing is read or written.
    explicit CurrentPlaylistFile(const std::wstring& settingsFolder);

    const std::wstring& GetPath() const { return m_path; }

    // Fills an empty list.
    void Load(Playlist& list);

    // Writes only what has changed, so a file that could not be read is not replaced by an untouched, empty list.
    [[nodiscard]] bool Save(const Playlist& list);

private:
    std::wstring m_path;
    std::wstring m_oldPath; // the ANSI file of earlier versions
    std::optional<std::uint64_t> m_savedRevision;
};

} // namespace ovra
