// What the core's player answers. Times are in milliseconds.
#pragma once

#include "Framework/Messages/Action.h"
#include "Framework/Messages/OvraFixedString.h"

#include <array>
#include <string>
#include <vector>

namespace ovra {

enum class PlayMode
{
    Stopped,
    Playing,
    Paused
};

// A format that the player can open.
struct FileExtensionInfo
{
    std::wstring m_pattern; // "*.mp1;*.mp2;*.mp3"
    std::wstring m_description;
};

using FormatList = std::vector<FileExtensionInfo>;

// Each band runs from 0 to 100; 50 is flat.
inline constexpr std::size_t kEqualizerBandCount = 10;
using EqualizerBands = std::array<int, kEqualizerBandCount>;

namespace msg {

// Transport.
inline constexpr Action kPlay{L"play", kToPlayer};
inline constexpr Action kStop{L"stop", kToPlayer};
inline constexpr ValueAction<int> kPause{L"pause", kToPlayer, L"paused"};                      // out
inline constexpr ValueAction<long> kPlayPauseToggle{L"playpausetoggle", kToPlayer, L"paused"}; // out
inline constexpr Action kFadeOutAndStop{L"fadeoutandstop", kToPlayer};
inline constexpr Action kStopAfterCurrentToggle{L"stopaftercurrenttoggle", kToPlayer};
inline constexpr ValueAction<bool> kGetStopAfterCurrent{L"getstopaftercurrent", kToPlayer};
inline constexpr ValueAction<bool> kSetStopAfterCurrent{L"setstopaftercurrent", kToPlayer};
inline constexpr Action kCrossfadeToggle{L"crossfadetoggle", kToPlayer};
inline constexpr ValueAction<bool> kGetCrossfade{L"getcrossfade", kToPlayer};
inline constexpr Action kPlayerUpdate{L"playerupdate", kToPlayer}; // the heartbeat

// State.
inline constexpr ValueAction<PlayMode> kGetPlayMode{L"getplaymode", kToPlayer};
inline constexpr ValueAction<int> kGetIsPlaying{L"getisplaying", kToPlayer};
inline constexpr ValueAction<int> kGetIsStopped{L"getisstopped", kToPlayer};
inline constexpr ValueAction<int> kGetIsEnded{L"getisended", kToPlayer};
inline constexpr ValueAction<int> kGetIsPaused{L"getispaused", kToPlayer, L"paused"};

// Volume runs from 0 to 1, balance from -1 (left) to 1.
inline constexpr ValueAction<float> kGetVolume{L"getvolume", kToPlayer};
inline constexpr ValueAction<float> kSetVolume{L"setvolume", kToPlayer};
inline constexpr ValueAction<float> kVolumeIncrease{L"volumeincrease", kToPlayer}; // the step is optional
inline constexpr ValueAction<float> kVolumeDecrease{L"volumedecrease", kToPlayer};
inline constexpr ValueAction<float> kGetBalance{L"getbalance", kToPlayer};
inline constexpr ValueAction<float> kSetBalance{L"setbalance", kToPlayer};
inline constexpr Action kBalanceLeft{L"balanceleft", kToPlayer};
inline constexpr Action kBalanceRight{L"balanceright", kToPlayer};
inline constexpr Action kMuteToggle{L"mutetoggle", kToPlayer};
inline constexpr ValueAction<bool> kGetMute{L"getmute", kToPlayer};

// Position.
inline constexpr ValueAction<int> kGetTime{L"gettime", kToPlayer, L"time"};
inline constexpr ValueAction<unsigned> kSetTime{L"settime", kToPlayer, L"time"};
inline constexpr ValueAction<unsigned> kShowSeekStatus{L"showseekstatus", kToPlayer, L"time"};
inline constexpr Action kProgressForward{L"progressforward", kToPlayer};
inline constexpr Action kProgressRewind{L"progressrewind", kToPlayer};

// Passed by a sender that asks about a file's tags or length, and set by the player while that file's reading is still
// under way: the answer is then only what is known meanwhile (its file name, no length), and is not to be kept. The
// file is to be asked about again; its reading goes on by itself, and a later question takes its result at once.
inline constexpr Parameter<bool> kReadPending{L"readpending"}; // out

namespace GetLength {
inline constexpr Action kAction{L"getlength", kToPlayer};
inline constexpr Parameter<int> kLength{L"length"};          // out
inline constexpr Parameter<PathText> kFileName{L"filename"}; // the loaded file when absent
} // namespace GetLength

// How many readings of the tags or the length of files of the given file's volume have read their file so far. A count
// that has changed tells a sender that waits for files of a volume that does not answer that it answers again. Nothing
// is read for this.
namespace GetVolumeAnswers {
inline constexpr Action kAction{L"getvolumeanswers", kToPlayer};
inline constexpr Parameter<PathText> kFileName{L"filename"};
inline constexpr Parameter<unsigned> kCount{L"count"}; // out; it may wrap around
// Out: whether the last reading of the given file could not read it, as a share that answers with errors gives; its
// volume answers, and the file is to be asked about again by itself.
inline constexpr Parameter<bool> kFailed{L"failed"};
} // namespace GetVolumeAnswers

// Files.
inline constexpr ValueAction<PathText> kLoadFile{L"loadfile", kToPlayer, L"filename"};
inline constexpr ValueAction<PathText> kPrecacheFile{L"precachefile", kToPlayer, L"filename"};
inline constexpr ValueAction<PathText> kReleaseFile{L"releasefile", kToPlayer, L"filename"};
inline constexpr ValueAction<PathText> kReloadFile{L"reloadfile", kToPlayer, L"filename"};
inline constexpr ValueAction<const FormatList*> kGetFileExtensions{L"getfileextensions", kToPlayer, L"fileextensions"};

// The stream that plays.
inline constexpr ValueAction<bool> kGetStereo{L"getstereo", kToPlayer};
inline constexpr ValueAction<bool> kGetMono{L"getmono", kToPlayer};
inline constexpr ValueAction<bool> kGetWebStream{L"getwebstream", kToPlayer};
inline constexpr ValueAction<bool> kGetIcyStream{L"geticystream", kToPlayer};
inline constexpr ValueAction<bool> kGetCdStream{L"getcdstream", kToPlayer};
inline constexpr ValueAction<unsigned> kGetBitrate{L"getbitrate", kToPlayer};     // kbit/s
inline constexpr ValueAction<unsigned> kGetFrequency{L"getfrequency", kToPlayer}; // Hz
inline constexpr ValueAction<unsigned> kGetNetPctBuffered{L"getnetpctbuffered", kToPlayer};
inline constexpr ValueAction<unsigned long> kGetChannelHandle{L"getchannelhandle", kToPlayer};

// Levels and samples, for visualisations.
inline constexpr ValueAction<float> kGetLevelLeft{L"getlevelleft", kToPlayer};
inline constexpr ValueAction<float> kGetLevelRight{L"getlevelright", kToPlayer};

namespace GetLevels {
inline constexpr Action kAction{L"getlevels", kToPlayer};
inline constexpr Parameter<float> kLeft{L"volumel"};
inline constexpr Parameter<float> kRight{L"volumer"};
} // namespace GetLevels

namespace GetLevelBassMidTreble {
inline constexpr Action kAction{L"getlevelbassmidtreble", kToPlayer};
inline constexpr Parameter<float> kBass{L"bass"};
inline constexpr Parameter<float> kMid{L"mid"};
inline constexpr Parameter<float> kTreble{L"treble"};
} // namespace GetLevelBassMidTreble

namespace Samples {
inline constexpr Action kGetOscilloscope{L"getoscbuffer", kToPlayer};
inline constexpr Action kGetSpectrum{L"getspecbuffer", kToPlayer};
inline constexpr Parameter<float> kBuffer{L"buffer"}; // out: an array of kBufferSize values
inline constexpr Parameter<int> kBufferSize{L"bufferSize"};
} // namespace Samples

// Each of the three parameters is optional.
namespace Equalizer {
inline constexpr Action kGet{L"getequalizervalues", kToPlayer};
inline constexpr Action kSet{L"setequalizervalues", kToPlayer};
inline constexpr Parameter<EqualizerBands> kValues{L"values"};
inline constexpr Parameter<bool> kEnabled{L"enabled"};
inline constexpr Parameter<bool> kCompressor{L"compressor"};
} // namespace Equalizer

inline constexpr ValueAction<bool> kGetEqualizerEnabled{L"getequalizerenabled", kToPlayer, L"enabled"};

// The playlist asks this, but the core's player does not count a disc's tracks, so kTrackCount keeps its preset.
namespace Cd {
inline constexpr Action kGetInfo{L"getcdinfo", kToPlayer};
inline constexpr Parameter<DriveText> kDrive{L"cddrive"};
inline constexpr Parameter<unsigned> kOption{L"cdoption"};
inline constexpr Parameter<int> kTrackCount{L"cdtrackcount"};
} // namespace Cd

} // namespace msg
} // namespace ovra
