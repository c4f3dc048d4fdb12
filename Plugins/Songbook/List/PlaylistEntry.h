// One line of the playlist.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ovra {

inline constexpr int kUnknownLength = -1;
inline constexpr int kNowhere = -1; // as a row or a position

// What the core knows about a file.
struct EntryTags
{
    std::wstring displayText; // in the user's title format; empty when the file has no tags
    std::wstring title;
    std::wstring artist;
    std::wstring album;
    std::wstring genre;
};

// Once listed, an entry belongs to the interface thread; only its path may be read elsewhere.
struct PlaylistEntry
{
    // An entry that goes by its file name until SetTags.
    explicit PlaylistEntry(std::wstring path);

    // An entry that a playlist file describes.
    PlaylistEntry(std::wstring path, std::wstring displayText, int length);

    void SetTags(EntryTags tags);

    bool IsListed() const { return m_position != kNowhere; }
    bool IsShown() const { return m_row != kNowhere; }

    const std::wstring m_path; // a file or a stream's address
    std::wstring m_displayText;
    std::wstring m_title;
    std::wstring m_artist;
    std::wstring m_album;
    std::wstring m_genre;
    int m_length = kUnknownLength; // seconds
    bool m_awaitsTags = false;
    bool m_played = false; // in this cycle of the random order
    bool m_failed = false;

    // Kept by Playlist, so that no step has to search for an entry.
    int m_position = kNowhere; // among all entries
    int m_row = kNowhere;      // among those that the search shows
};

// Whoever remembers an entry shares it, so a removed one is merely no longer listed and nothing dangles.
using EntryPtr = std::shared_ptr<PlaylistEntry>;
using Entries = std::vector<EntryPtr>;

// New entries with the same texts and marks, in no list.
Entries CopyOf(const Entries& entries);

// The entries themselves where nothing else holds them, and copies of those that something else still holds, as an
// answer that several callers share; in no list. A long list is thus taken without a second copy of it.
Entries Unshared(Entries entries);

} // namespace ovra
