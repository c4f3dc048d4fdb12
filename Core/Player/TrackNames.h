// Completing the name of a track, and telling the tracks of an audio CD by theirs.
#pragma once

#include <string>
#include <string_view>

namespace ovra {

// A name that has no folder of its own is appended to `folder`; an empty name stays empty.
std::wstring CompleteName(std::wstring_view name, std::wstring_view folder);

bool IsCdTrackName(std::wstring_view name);

// The track's index from 0, for a name of the form X:\Track01.cda; otherwise -1.
int GetCdTrackIndex(std::wstring_view name);

} // namespace ovra
