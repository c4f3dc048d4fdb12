// What the playlist asks the core about files. Any thread may ask, but none while it holds a lock.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Songbook/List/PlaylistEntry.h"

#include <optional>
#include <stop_token>

namespace ovra {

// The player's own list, which lasts as long as the player; an empty one without a player.
const FormatList& FetchFormats(const HostClient& host);

// Nothing while the file's reading is still under way, which is not the same as a file without tags: it is to be asked
// about again later. A worker that is asked to stop meanwhile asks nothing more, and learns nothing.
std::optional<EntryTags> FetchEntryTags(const HostClient& host, std::wstring_view path,
                                        const std::stop_token& stop = {});

// In seconds; 0 only for a file that cannot be measured. Nothing while the file's reading is still under way.
std::optional<int> FetchLength(const HostClient& host, std::wstring_view path);

// A count that changes when a reading of a file of the path's volume reads its file: a volume that did not answer
// answers again. Nothing is read for this.
unsigned FetchVolumeAnswers(const HostClient& host, std::wstring_view path);

// Whether the last reading of the file could not read it: its volume answers, with an error. Nothing is read for this.
bool FetchReadingFailed(const HostClient& host, std::wstring_view path);

// The audio tracks of the disc in a drive.
Entries FetchCdTracks(const HostClient& host, std::wstring_view drive);

} // namespace ovra
