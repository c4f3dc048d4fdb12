// What the core answers apart from playback: settings, folders, tags, menus, hot keys and windows.
#pragma once

#include "Base/Win32.h"
#include "Framework/Messages/Action.h"
#include "Framework/Messages/OvraFixedString.h"
#include "Framework/Messages/PlayerMessages.h"

namespace ovra {

class OvraWindow;

namespace msg {

// To the core it ends the program; handed to a component it precedes the unload.
inline constexpr Action kKill{L"kill", kToPlayer};

inline constexpr Action kRestoreApp{L"restoreapp", kToPlayer};
inline constexpr Action kToggleMinimizeRestore{L"toggleminimizerestore", kToPlayer};
inline constexpr Action kToggleEqualizer{L"toggleequalizer", kToPlayer};
inline constexpr Action kForceClearWorkingSet{L"forceclearworkingset", kToPlayer};
inline constexpr ValueAction<PathText> kShowFileInfo{L"showfileinfo", kToPlayer, L"filename"};

namespace Setting {
inline constexpr Action kGet{L"getcdsvalue", kToPlayer}; // an absent key answers an empty text
inline constexpr Action kSet{L"setcdsvalue", kToPlayer};
inline constexpr Parameter<PathText> kKey{L"key"};
inline constexpr Parameter<PathText> kValue{L"value"};
} // namespace Setting

// Folders end in a backslash.
inline constexpr ValueAction<PathText> kGetExeDir{L"getexedir", kToConfig};
inline constexpr ValueAction<PathText> kGetWorkingDir{L"getworkingdir", kToConfig};
inline constexpr ValueAction<PathText> kGetUserSettingsDir{L"getusersettingsdir", kToConfig};
inline constexpr ValueAction<PathText> kGetDocumentsDir{L"getdocumentsdir", kToConfig};

// The tags of any file: each action takes kFileName and answers in its own value; kReadPending tells an answer that is
// not yet the file's own.
namespace Tags {
inline constexpr Parameter<PathText> kFileName{L"filename"};
inline constexpr ValueAction<TagText> kGetTitle{L"gettitle", kToPlayer};
inline constexpr ValueAction<TagText> kGetArtist{L"getartist", kToPlayer};
inline constexpr ValueAction<TagText> kGetAlbum{L"getalbum", kToPlayer};
inline constexpr ValueAction<TagText> kGetGenre{L"getgenre", kToPlayer};
inline constexpr ValueAction<LongText> kGetComment{L"getcomment", kToPlayer};
inline constexpr ValueAction<int> kGetYear{L"getyear", kToPlayer};
inline constexpr ValueAction<int> kGetNumber{L"getnumber", kToPlayer};
inline constexpr ValueAction<LongText> kGetUserString{L"getuserstring", kToPlayer}; // in the user's title format
inline constexpr Parameter<bool> kUseStreamTitle{L"usestreamtitle"};                // lets a status text go first
} // namespace Tags

// The picture comes from the file's tags, from kMemory, or from a picture file beside kFileName.
namespace GetAlbumArt {
inline constexpr Action kAction{L"getalbumarthbitmap", kToPlayer};
inline constexpr Parameter<PathText> kFileName{L"filename"};
inline constexpr Parameter<char> kMemory{L"memory"}; // an array of kMemorySize bytes
inline constexpr Parameter<unsigned> kMemorySize{L"memorySize"};
inline constexpr Parameter<HDC> kDC{L"hdc"};
inline constexpr Parameter<HBITMAP> kBitmap{L"hbitmap"}; // out: the sender owns it
inline constexpr Parameter<long> kWidth{L"width"};       // out
inline constexpr Parameter<long> kHeight{L"height"};     // out
// Out: true while the folder beside kFileName is still being searched, as a share that is asleep keeps it. The answer
// is nothing meanwhile; the sender asks again a little later.
inline constexpr Parameter<bool> kSearching{L"searching"};
} // namespace GetAlbumArt

// What is playing.
inline constexpr ValueAction<PathText> kGetLoadedFileName{L"getloadedfilename", kToPlayer, L"filename"};
inline constexpr ValueAction<LongText> kGetTrack{L"gettrack", kToPlayer};
inline constexpr ValueAction<TimeText> kGetTimeString{L"gettimestring", kToPlayer, L"time"};
inline constexpr Action kSetNextTimeMode{L"setnexttimemode", kToPlayer};

namespace FormatTime {
inline constexpr Action kAction{L"formattime", kToPlayer};
inline constexpr Parameter<int> kTime{L"time"};            // milliseconds
inline constexpr Parameter<TimeText> kText{L"timeString"}; // out
} // namespace FormatTime

// The core's popup menu. Items are known by ids from 1 upwards.
namespace AddMenuItem {
inline constexpr Action kAction{L"addmenuitem", kToPlayer};
inline constexpr Parameter<LabelText> kDisplayName{L"displayName"};
inline constexpr Parameter<unsigned> kInsertAt{L"insertAt"}; // optional: before this item
inline constexpr Parameter<unsigned> kParentId{L"parentId"}; // optional: under this item
inline constexpr Parameter<unsigned> kId{L"value"};          // out
} // namespace AddMenuItem

namespace GetMenuItemUid {
inline constexpr Action kAction{L"getmenuitemuid", kToPlayer};
inline constexpr Parameter<LabelText> kDisplayName{L"displayName"};
inline constexpr Parameter<int> kReturnNextItem{L"returnNextItem"};
inline constexpr Parameter<unsigned> kId{L"value"}; // out: 0 when there is no such item
} // namespace GetMenuItemUid

namespace CheckMenuItem {
inline constexpr Action kAction{L"checkmenuitem", kToPlayer};
inline constexpr Parameter<unsigned> kItem{L"item"};
inline constexpr Parameter<bool> kChecked{L"checked"}; // true when absent
} // namespace CheckMenuItem

inline constexpr ValueAction<unsigned> kRemoveMenuItem{L"removemenuitem", kToPlayer, L"item"};

// Positions are screen points.
namespace DisplayPopupMenu {
inline constexpr Action kAction{L"displaypopupmenu", kToPlayer};
inline constexpr Parameter<POINT> kPosition{L"position"};
inline constexpr Parameter<bool> kSuccess{L"success"}; // out: an item was chosen
} // namespace DisplayPopupMenu

inline constexpr ValueAction<POINT> kDisplayStopPopupMenu{L"displaystoppopupmenu", kToPlayer, L"position"};
inline constexpr ValueAction<POINT> kDisplayRepeatPopupMenu{L"displayrepeatpopupmenu", kToPlayer, L"position"};

// All ten parameters are required. Plug-ins rely on the spelling of the keys.
namespace AddHotKey {
inline constexpr Action kAction{L"addhotkey", kToConfig};
inline constexpr Parameter<OvraMessages> kKeyAction{L"action"};
inline constexpr Parameter<OvraMessages> kDestination{L"destination"};
inline constexpr Parameter<unsigned> kAssignedModifier{L"assignedModifier"};
inline constexpr Parameter<unsigned> kAssignedVirtualKey{L"assignedVirutalKey"};
inline constexpr Parameter<bool> kAssignedExtendedKey{L"assignedExtendedKey"};
inline constexpr Parameter<unsigned> kDefaultModifier{L"defaultModifier"};
inline constexpr Parameter<unsigned> kDefaultVirtualKey{L"defaultVirutalKey"};
inline constexpr Parameter<bool> kDefaultExtendedKey{L"defaultExtendedKey"};
inline constexpr Parameter<LabelText> kDescription{L"description"};
inline constexpr Parameter<bool> kActive{L"active"};
} // namespace AddHotKey

// The modeless windows of every module, which get keyboard handling from the main loop and snap to each other.
inline constexpr ValueAction<OvraWindow> kRegModelessWindow{L"regmodelesswindow", kToConfig, L"modelesswindow"};
inline constexpr ValueAction<OvraWindow> kUnregModelessWindow{L"unregmodelesswindow", kToConfig, L"modelesswindow"};
inline constexpr ValueAction<int> kGetModelessWindowCount{L"getmodelesswindowcount", kToConfig};

namespace GetModelessWindow {
inline constexpr Action kAction{L"getmodelesswindow", kToConfig};
inline constexpr Parameter<int> kIndex{L"index"};
inline constexpr Parameter<OvraWindow*> kWindow{L"window"}; // out
} // namespace GetModelessWindow

} // namespace msg
} // namespace ovra
