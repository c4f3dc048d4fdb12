// The tags of one track. The tag library and the main program each keep their own; no record crosses between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {

struct OvraTagInfo
{
    int year = 0;  // 0 when there is none
    int track = 0; // likewise
    std::wstring title;
    std::wstring artist;
    std::wstring album;
    std::wstring genre;
    std::wstring comment;
    std::wstring path;
    std::wstring lyrics;
    std::wstring formattedTitle;        // the last result of the title format
    std::vector<std::uint8_t> albumArt; // an encoded picture, as the tag stores it

    void Reset() { *this = {}; }
};

} // namespace ovra
