// What belongs in the library and what its row is called. Shelf lists playlists and addresses, never single tracks.
#pragma once

#include <string>
#include <string_view>

namespace ovra {

// An address, or a file with a playlist's extension.
bool IsLibraryCandidate(std::wstring_view path);

// An address has a colon where no drive's can be.
bool HasScheme(std::wstring_view path);

// Whether a ".wpl" file holds a query in place of tracks, which the playlist could not play.
bool IsSmartPlaylist(std::string_view contents);

std::wstring DisplayNameOf(std::wstring_view path);

} // namespace ovra
