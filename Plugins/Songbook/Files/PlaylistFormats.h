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

// Each reader reads UTF-16 too, by its byte-order mark or by its shape, and takes no line that holds a NUL character.
Entries ReadM3u(std::string_view contents, std::wstring_view folder);
Entries ReadPls(std::string_view contents, std::wstring_view folder);
Entries ReadWpl(std::string_view contents, std::wstring_view folder);

// The list that this program keeps between runs, in a file that it wrote itself in `written`. A line that cannot be
// read is left out rather than taken, and the reading says whether the file is other than it was written.
struct M3uReading
{
    Entries entries;
    bool damaged = false;
};
M3uReading ReadOwnM3u(std::string_view contents, std::wstring_view folder, M3uEncoding written);

// An entry whose path holds a NUL character is left out, and a title that holds one is not written.
std::string WriteM3u(const Entries& entries, M3uEncoding encoding);

} // namespace ovra
