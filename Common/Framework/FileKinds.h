// What a path stands for, judged by its text alone.
#pragma once

#include "Framework/Messages/PlayerMessages.h"

namespace ovra {

inline constexpr std::wstring_view kPlaylistExtensions[] = {L".wpl", L".m3u", L".m3u8", L".pls"};

// Has a scheme or a port rather than a drive.
bool IsStream(std::wstring_view path);

bool IsPlaylistFile(std::wstring_view path);

// A stream, whatever its name ends in, or a file with the extension of one of the player's formats.
bool IsPlayable(std::wstring_view path, const FormatList& formats);

} // namespace ovra
