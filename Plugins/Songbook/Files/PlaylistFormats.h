// The playlist formats, from bytes to entries and back. `folder` is the playlist's own, which relative paths start
// from. An entry that its file does not describe is left awaiting its tags.
#pragma once

#include "Songbook/List/PlaylistEntry.h"

#include <string_view>

namespace ovra {

enum class M3uEncoding
{
    Ansi,
    Utf8 // after a byte-order mark
};

Entries ReadM3u(std::string_view contents, std::wstring_view folder);
Entries ReadPls(std::string_view contents, std::wstring_view folder);
Entries ReadWpl(std::string_view contents, std::wstring_view folder);

std::string WriteM3u(const Entries& entries, M3uEncoding encoding);

} // namespace ovra
