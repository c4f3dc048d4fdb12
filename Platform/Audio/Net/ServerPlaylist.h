// The PLS and M3U lists with which a station's address often answers in place of the sound.
#pragma once

#include "Audio/Net/Url.h"

#include <vector>

namespace ovra::audio {

// So much of a body is enough to tell.
inline constexpr std::size_t kPlaylistSignSize = 32;

bool IsServerPlaylist(std::string_view contentType, std::string_view beginning);

// The http and https addresses in the list, in order. A list of short segments of one stream gives none.
std::vector<Url> ParseServerPlaylist(std::string_view text, const Url& origin);

} // namespace ovra::audio
