// The messages that only ask the player something. They change nothing, so any thread may send them.
#pragma once

#include "Framework/Messages/ComponentMessage.h"
#include "Player/OvraPlayer.h"

#include <functional>

namespace ovra {

// False when the message is none of them.
bool AnswerPlayerQuery(const OvraPlayer& player, const ComponentMessage& message);

// In milliseconds; 0 when it is not known. `pending`, when given, tells whether the file is still being read. It is the
// length of the channel, or what a reading has found, however long ago: it asks nothing of the disk, since displays ask
// on every frame, and a stopped song on a share that has fallen asleep is to hold up none of them. The core reads the
// length as the file is loaded, and again while it is not known.
unsigned LengthOfLoadedFile(const OvraPlayer& player, bool* pending = nullptr);

// Their table, which the core checks against its other tables.
namespace queries {

struct Query
{
    Identifier action;
    void (*answer)(const OvraPlayer&, const ComponentMessage&);
};

// A query whose one parameter takes what a function of the player returns.
template <const auto& kAction, auto kGet>
inline constexpr Query kValue{kAction, [](const OvraPlayer& player, const ComponentMessage& message) {
                                  message.Answer(kAction.value, std::invoke(kGet, player));
                              }};

int PositionOf(const OvraPlayer& player);
int KilobitsOf(const OvraPlayer& player);
const FormatList* FormatsOf(const OvraPlayer& player);
void AnswerLength(const OvraPlayer& player, const ComponentMessage& message);
void AnswerVolumeAnswers(const OvraPlayer& player, const ComponentMessage& message);
void AnswerLevels(const OvraPlayer& player, const ComponentMessage& message);
void AnswerBassMidTreble(const OvraPlayer& player, const ComponentMessage& message);
void AnswerOscilloscope(const OvraPlayer& player, const ComponentMessage& message);
void AnswerSpectrum(const OvraPlayer& player, const ComponentMessage& message);
void AnswerEqualizer(const OvraPlayer& player, const ComponentMessage& message);

// The questions about a disc are not here: this player has no answer to them.
inline constexpr Query kTable[] = {
    kValue<msg::kGetPlayMode, &OvraPlayer::GetPlayMode>,
    kValue<msg::kGetIsPlaying, &OvraPlayer::IsPlaying>,
    kValue<msg::kGetIsPaused, &OvraPlayer::IsPaused>,
    kValue<msg::kGetIsStopped, &OvraPlayer::IsStopped>,
    kValue<msg::kGetIsEnded, &OvraPlayer::HasEnded>,
    kValue<msg::kGetStopAfterCurrent, &OvraPlayer::GetStopAfterCurrent>,
    kValue<msg::kGetCrossfade, &OvraPlayer::GetCrossfade>,
    kValue<msg::kGetTime, PositionOf>,
    {msg::GetLength::kAction, AnswerLength},
    {msg::GetVolumeAnswers::kAction, AnswerVolumeAnswers},

    kValue<msg::kGetVolume, &OvraPlayer::GetVolume>,
    kValue<msg::kGetBalance, &OvraPlayer::GetBalance>,
    kValue<msg::kGetMute, &OvraPlayer::IsMuted>,
    kValue<msg::kGetEqualizerEnabled, &OvraPlayer::IsEqualizerEnabled>,
    {msg::Equalizer::kGet, AnswerEqualizer},

    kValue<msg::kGetStereo, &OvraPlayer::IsStereo>,
    kValue<msg::kGetMono, &OvraPlayer::IsMono>,
    kValue<msg::kGetWebStream, &OvraPlayer::IsNetStream>,
    kValue<msg::kGetIcyStream, &OvraPlayer::IsIcyStream>,
    kValue<msg::kGetCdStream, &OvraPlayer::IsCdTrack>,
    kValue<msg::kGetBitrate, KilobitsOf>,
    kValue<msg::kGetFrequency, &OvraPlayer::GetFrequency>,
    kValue<msg::kGetNetPctBuffered, &OvraPlayer::GetBufferingPercent>,
    kValue<msg::kGetChannelHandle, &OvraPlayer::GetChannelHandle>,
    kValue<msg::kGetFileExtensions, FormatsOf>,

    kValue<msg::kGetLevelLeft, &OvraPlayer::GetLevelLeft>,
    kValue<msg::kGetLevelRight, &OvraPlayer::GetLevelRight>,
    {msg::GetLevels::kAction, AnswerLevels},
    {msg::GetLevelBassMidTreble::kAction, AnswerBassMidTreble},
    {msg::Samples::kGetOscilloscope, AnswerOscilloscope},
    {msg::Samples::kGetSpectrum, AnswerSpectrum},
};

} // namespace queries
} // namespace ovra
