// "Ovra.m3u8" in the settings folder, which keeps the list from one run to the next without asking the user.
#pragma once

#include "Songbook/List/Playlist.h"

#include <optional>
#include <string>
#include <vector>

namespace ovra {

// What an add had not finished when the list was saved: the files that it had found, and the folders, playlists and
// paths of no kind known yet that it had still to ask about, list or read.
struct UnfinishedAdd
{
    std::vector<std::wstring> files;
    std::vector<std::wstring> others;

    bool empty() const { return files.empty() && others.empty(); }
};

class CurrentPlaylistFile
{
public:
    // Without a folder nothing is read or written.
    explicit CurrentPlaylistFile(const std::wstring& settingsFolder);

    const std::wstring& GetPath() const { return m_path; }

    // Fills an empty list with every entry that can be read, also of a damaged file.
    void Load(Playlist& list);

    // Writes only what has changed, so a file that could not be read is not replaced by an untouched, empty list. A
    // file that was read with damage is first copied beside it, once. The files of an add that has not finished follow
    // the entries, as lines of their own; its other paths go to a file beside it, written with the list so that the
    // two always tell of the same moment.
    [[nodiscard]] bool Save(const Playlist& list, const UnfinishedAdd& unfinished = {});

    // The other paths of the add that was unfinished at the last save. They stay on disk until a save without them,
    // so a run that ends before it has added them again, even by a crash, loses none and adds none twice.
    std::vector<std::wstring> ReadUnfinished();

private:
    bool SaveEntries(const Playlist& list, const std::vector<std::wstring>& unfinished);

    std::wstring m_path;
    std::wstring m_oldPath; // the ANSI file of earlier versions
    std::optional<std::uint64_t> m_savedRevision;
    std::wstring m_damagedPath;                  // until its copy is kept
    std::wstring m_unfinishedPath;               // one path a line, which no path or address can hold
    std::vector<std::wstring> m_unfinishedSaved; // as that file holds them
};

} // namespace ovra
