// What a net stream says about itself in its headers, metadata blocks and Ogg comments. A block is a list of
// NUL-terminated strings that ends with an empty one.
#pragma once

#include "OvraTags/OvraTagInfo.h"
#include "Player/OvraServerInfo.h"

#include <string>

namespace ovra {

struct StreamTags
{
    OvraTagInfo track; // title, artist, album and genre
    OvraServerInfo server;
    std::wstring bitrateText; // kbit/s, as the station states it
};

// Takes over what the block names, and answers whether anything changed.
bool ParseStreamTags(StreamTags& tags, const char* block);

// Whether a server's response, which begins with its status line, is that of a radio station.
bool IsIcyResponse(const char* block);

} // namespace ovra
