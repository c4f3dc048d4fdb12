// The further words of the version-4 interface: those with which Prism asks and commands the player, and its own.
#pragma once

#include "Prism/Framework/HostWords.h"

namespace ovra::v4 {

enum class PlayMode
{
    Stopped,
    Playing,
    Paused
};

inline constexpr const char* kPrismIdentifier = "prisminterface";
inline constexpr Address kToPrism{kToComponents.destination, kPrismIdentifier};

namespace word {

inline constexpr Parameter<Text> kFileName{"filename"};

// Prism's own.
namespace OpenInterface {
inline constexpr Action kAction{"openinterface", kToComponents};
inline constexpr Parameter<bool> kFade{"fade"};                     // true when absent
inline constexpr Parameter<bool> kDontReposition{"dontreposition"}; // false when absent
} // namespace OpenInterface

inline constexpr Action kBrowseInterfaces{"browseinterfaces", kToPrism};
inline constexpr ValueAction<Text> kGetLastInterface{{"getlastinterface", kToPrism}, kFileName};
inline constexpr Action kNotifyNowPlaying{"notifynowplaying", kToComponents};
inline constexpr Action kNotifyNowPlayingPrecached{"notifynowplayingprecached", kToComponents};

// The program. Its folder ends in a backslash.
inline constexpr ValueAction<Text> kGetWorkingDir{{"getworkingdir", kToConfig}, {"retValue"}};
inline constexpr Action kForceClearWorkingSet{"forceclearworkingset", kToPlayer};
inline constexpr ValueAction<Text> kShowFileInfo{{"showfileinfo", kToPlayer}, kFileName};

// These return when the menu has closed. The point is on the screen.
inline constexpr ValueAction<POINT> kDisplayPopupMenu{{"displaypopupmenu", kToConfig}, {"position"}};
inline constexpr ValueAction<POINT> kDisplayStopPopupMenu{{"displaystoppopupmenu", kToConfig}, {"position"}};
inline constexpr Parameter<bool> kSuccess{"success"};

// Commands.
inline constexpr Action kPlay{"play", kToPlayer};
inline constexpr Action kPause{"pause", kToPlayer};
inline constexpr Action kStop{"stop", kToPlayer};
inline constexpr Action kStopAfterCurrentToggle{"stopaftercurrenttoggle", kToPlayer};
inline constexpr Action kFadeOutAndStop{"fadeoutandstop", kToPlayer};
inline constexpr Action kMuteToggle{"mutetoggle", kToPlayer};
inline constexpr Action kVolumeIncrease{"volumeincrease", kToPlayer};
inline constexpr Action kVolumeDecrease{"volumedecrease", kToPlayer};
inline constexpr Action kBalanceRight{"balanceright", kToPlayer};
inline constexpr Action kBalanceLeft{"balanceleft", kToPlayer};
inline constexpr Action kProgressForward{"progressforward", kToPlayer};
inline constexpr Action kProgressRewind{"progressrewind", kToPlayer};
inline constexpr Action kSetNextTimeMode{"setnexttimemode", kToPlayer};
inline constexpr Action kToggleEqualizer{"toggleequalizer", kToConfig};
inline constexpr Action kNext{"next", kToComponents};
inline constexpr Action kPrevious{"prev", kToComponents};
inline constexpr Action kRandomToggle{"randomtoggle", kToComponents};
inline constexpr Action kRepeatToggle{"repeattoggle", kToComponents};
inline constexpr Action kOpen{"open", kToComponents};
inline constexpr ValueAction<float> kSetVolume{{"setvolume", kToPlayer}, {"volume"}};    // 0 to 1
inline constexpr ValueAction<float> kSetBalance{{"setbalance", kToPlayer}, {"balance"}}; // -1 to 1
inline constexpr ValueAction<unsigned> kSetTime{{"settime", kToPlayer}, {"time"}};

// The player's state.
inline constexpr ValueAction<PlayMode> kGetPlayMode{{"getplaymode", kToPlayer}, {"playmode"}};
inline constexpr ValueAction<bool> kGetRandom{{"getrandom", kToComponents}, {"random"}};
inline constexpr ValueAction<bool> kGetRepeat{{"getrepeat", kToComponents}, {"repeat"}};
inline constexpr ValueAction<bool> kGetStereo{{"getstereo", kToPlayer}, {"stereo"}};
inline constexpr ValueAction<bool> kGetMono{{"getmono", kToPlayer}, {"mono"}};
inline constexpr ValueAction<bool> kGetMute{{"getmute", kToPlayer}, {"mute"}};
inline constexpr ValueAction<bool> kGetWebStream{{"getwebstream", kToPlayer}, {"webStream"}};
inline constexpr ValueAction<bool> kGetCdStream{{"getcdstream", kToPlayer}, {"cdStream"}};
inline constexpr ValueAction<bool> kGetIcyStream{{"geticystream", kToPlayer}, {"icyStream"}};
inline constexpr ValueAction<bool> kGetEqualizerEnabled{{"getequalizerenabled", kToConfig}, {"enabled"}};

// Its quantities.
inline constexpr ValueAction<float> kGetVolume{{"getvolume", kToPlayer}, {"volume"}};
inline constexpr ValueAction<float> kGetBalance{{"getbalance", kToPlayer}, {"balance"}};
inline constexpr ValueAction<int> kGetTime{{"gettime", kToPlayer}, {"time"}};
inline constexpr ValueAction<int> kGetLength{{"getlength", kToPlayer}, {"length"}};
inline constexpr ValueAction<Text> kGetTimeString{{"gettimestring", kToPlayer}, {"time"}};
inline constexpr ValueAction<unsigned> kGetFrequency{{"getfrequency", kToPlayer}, {"frequency"}}; // Hz
inline constexpr ValueAction<unsigned> kGetBitrate{{"getbitrate", kToPlayer}, {"bitrate"}};       // kbit/s
inline constexpr ValueAction<unsigned> kGetNetPctBuffered{{"getnetpctbuffered", kToPlayer}, {"percent"}};
inline constexpr ValueAction<float> kGetLevelLeft{{"getlevelleft", kToPlayer}, {"volumel"}};
inline constexpr ValueAction<float> kGetLevelRight{{"getlevelright", kToPlayer}, {"volumer"}};

namespace BandLevels {
inline constexpr Action kGet{"getlevelbassmidtreble", kToPlayer};
inline constexpr Parameter<float> kBass{"bass"};
inline constexpr Parameter<float> kMid{"mid"};
inline constexpr Parameter<float> kTreble{"treble"};
} // namespace BandLevels

// The track. The tags are those of the file that kFileName names.
inline constexpr ValueAction<Text> kGetLoadedFileName{{"getloadedfilename", kToPlayer}, kFileName};
inline constexpr ValueAction<Text> kGetTrack{{"gettrack", kToPlayer}, {"track"}};
inline constexpr ValueAction<std::string> kGetTitle{{"gettitle", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<std::string> kGetArtist{{"getartist", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<std::string> kGetAlbum{{"getalbum", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<std::string> kGetGenre{{"getgenre", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<std::string> kGetComment{{"getcomment", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<std::string> kGetUserString{{"getuserstring", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<int> kGetYear{{"getyear", kToPlayer}, {"retValue"}};
inline constexpr ValueAction<int> kGetNumber{{"getnumber", kToPlayer}, {"retValue"}};

// Dropped files, each in a kFileName.
struct DropWords
{
    Action single;
    Action oneOfSeveral;
    Action endOfSeveral;
};

inline constexpr DropWords kDropToPlay{
    {"dragdropfile", kToEverybody}, {"dragdropmultifiles", kToEverybody}, {"dragdropmultiend", kToEverybody}};
inline constexpr DropWords kDropToEnqueue{{"dragdropfileenqueue", kToEverybody},
                                          {"dragdropmultifilesenqueue", kToEverybody},
                                          {"dragdropmultiendenqueue", kToEverybody}};

} // namespace word
} // namespace ovra::v4
