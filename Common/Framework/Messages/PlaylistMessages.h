// What the playlist plug-in answers, and what the core tells it about playback.
#pragma once

#include "Framework/Messages/Action.h"
#include "Framework/Messages/OvraFixedString.h"

namespace ovra::msg {

inline constexpr Address kToPlaylist{.destination = destination::kUserComponents, .type = component_type::kPlaylist};

inline constexpr Action kNext{L"next", kToComponents};
inline constexpr Action kPrev{L"prev", kToComponents};
inline constexpr Action kNextRandom{L"nextrandom", kToComponents};
inline constexpr Action kOpen{L"open", kToComponents};
inline constexpr Action kRequestPrecache{L"requestprecache", kToComponents}; // answered by sending kPrecacheFile

// The playlist may first ask the user about unsaved changes; the answer says whether it was cleared.
inline constexpr ValueAction<bool> kClearList{L"clearlist", kToPlaylist, L"success"};

inline constexpr Action kRandomToggle{L"randomtoggle", kToComponents};
inline constexpr ValueAction<bool> kGetRandom{L"getrandom", kToComponents};

inline constexpr Action kRemoveCurrentSong{L"removecurrentsong", kToComponents};

// Both replace the list without asking.
inline constexpr ValueAction<PathText> kOpenPlaylist{L"openplaylist", kToComponents, L"filename"};
inline constexpr ValueAction<PathText> kOpenCdDrive{L"opencddrive", kToComponents, L"filename"};

namespace Repeat {
inline constexpr Action kToggle{L"repeattoggle", kToComponents};
inline constexpr ValueAction<int> kGet{L"getrepeat", kToComponents};
inline constexpr ValueAction<int> kSet{L"repeatset", kToComponents};
inline constexpr int kAll = -1;
inline constexpr int kOff = 0;
inline constexpr int kTrack = 1;
} // namespace Repeat

namespace Notify {
inline constexpr Action kNowPlaying{L"notifynowplaying", kToComponents};
inline constexpr Action kNowPlayingPrecached{L"notifynowplayingprecached", kToComponents};
inline constexpr Action kTagsChanged{L"notifytagschanged", kToComponents}; // the core listens too
inline constexpr Action kErrorPlaying{L"notifyerrorplaying", kToComponents};
inline constexpr Parameter<PathText> kFileName{L"filename"};
inline constexpr Parameter<int> kWasHandled{L"wasHandled"}; // out: 1 spares the user the core's error box
} // namespace Notify

// One file or folder, or each of several followed by the matching end. The enqueue forms append without playing.
namespace DragDrop {
inline constexpr Action kFile{L"dragdropfile", kToEverybody};
inline constexpr Action kFileEnqueue{L"dragdropfileenqueue", kToEverybody};
inline constexpr Action kMultiFiles{L"dragdropmultifiles", kToEverybody};
inline constexpr Action kMultiFilesEnqueue{L"dragdropmultifilesenqueue", kToEverybody};
inline constexpr Action kMultiEnd{L"dragdropmultiend", kToEverybody};
inline constexpr Action kMultiEndEnqueue{L"dragdropmultiendenqueue", kToEverybody};
inline constexpr Parameter<PathText> kFileName{L"filename"};
inline constexpr Parameter<bool> kWasPlaylist{L"wasPlaylist"}; // out
} // namespace DragDrop

} // namespace ovra::msg
