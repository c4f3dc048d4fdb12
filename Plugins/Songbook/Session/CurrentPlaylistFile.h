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

    // Fills an empty list with every entry that can be read, also of a damaged file.
    void Load(Playlist& list);

    // Writes only what has changed, so a file that could not be read is not replaced by an untouched, empty list. A
    // file that was read with damage is first copied beside it, once. The paths of an add that has not finished follow
    // the entries, as lines of their own.
    [[nodiscard]] bool Save(const Playlist& list, const std::vector<std::wstring>& unfinished = {});

private:
    std::wstring m_path;
    std::wstring m_oldPath; // the ANSI file of earlier versions
    std::optional<std::uint64_t> m_savedRevision;
    std::wstring m_damagedPath; // until its copy is kept
};

} // namespace ovra
