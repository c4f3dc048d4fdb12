// The core's answer to the messages that drive the player, and the heartbeat that turns the player's flags into
// notifications for the plug-ins.
#pragma once

#include "Config/LcdPages/LogitechLCDInterface.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"

#include <optional>

namespace ovra {

class NowPlaying;
class OvraCore;
class OvraPlayer;

class PlayerHandler
{
public:
    PlayerHandler(OvraCore& core, OvraPlayer& player);

    // False when the message is not about the player.
    bool Handle(const ComponentMessage& message);

    // The actions besides the player's queries. The core checks that no other table of its answers one of them.
    static const Route<PlayerHandler> kRoutes[];

private:
    void OnPlay(const ComponentMessage&);
    void OnStop(const ComponentMessage&);
    void OnPause(const ComponentMessage& message);
    void OnPlayPauseToggle(const ComponentMessage& message);
    void OnFadeOutAndStop(const ComponentMessage&);
    void OnStopAfterCurrentToggle(const ComponentMessage&);
    void OnSetStopAfterCurrent(const ComponentMessage& message);
    void OnCrossfadeToggle(const ComponentMessage&);
    bool PlayOrOpen();

    void OnSetVolume(const ComponentMessage& message);
    void OnVolumeIncrease(const ComponentMessage& message);
    void OnVolumeDecrease(const ComponentMessage& message);
    void OnSetBalance(const ComponentMessage& message);
    void OnBalanceLeft(const ComponentMessage&);
    void OnBalanceRight(const ComponentMessage&);
    void OnMuteToggle(const ComponentMessage&);
    void OnSetEqualizer(const ComponentMessage& message);
    void SetVolume(float volume);
    void SetBalance(float balance);

    void OnSetTime(const ComponentMessage& message);
    void OnProgressForward(const ComponentMessage&);
    void OnProgressRewind(const ComponentMessage&);
    void OnShowSeekStatus(const ComponentMessage& message);

    void OnLoadFile(const ComponentMessage& message);
    void OnPrecacheFile(const ComponentMessage& message);
    void OnReleaseFile(const ComponentMessage& message);
    void OnReloadFile(const ComponentMessage& message);

    void OnHeartbeat(const ComponentMessage&);
    void AnnounceChangedTags();
    void AnnounceNextTrack();
    void AnnounceError();
    void Notify(const Action& action, std::wstring_view file) const;

    OvraCore& m_core;
    OvraPlayer& m_player;
    NowPlaying& m_nowPlaying;
    HostClient m_host;
    std::wstring m_precachedFile;
    std::optional<LogitechLCDInterface> m_lcd; // when there is a display

    // Where playback is taken up again once the loaded file has been lent out, to have its tags written.
    unsigned m_releasedPosition = 0;
    bool m_releasedWhilePlaying = false;
};

inline constexpr Route<PlayerHandler> PlayerHandler::kRoutes[] = {
    {msg::kPlayerUpdate, &PlayerHandler::OnHeartbeat},
    {msg::kPlay, &PlayerHandler::OnPlay},
    {msg::kStop, &PlayerHandler::OnStop},
    {msg::kPause, &PlayerHandler::OnPause},
    {msg::kPlayPauseToggle, &PlayerHandler::OnPlayPauseToggle},
    {msg::kFadeOutAndStop, &PlayerHandler::OnFadeOutAndStop},
    {msg::kStopAfterCurrentToggle, &PlayerHandler::OnStopAfterCurrentToggle},
    {msg::kSetStopAfterCurrent, &PlayerHandler::OnSetStopAfterCurrent},
    {msg::kCrossfadeToggle, &PlayerHandler::OnCrossfadeToggle},
    {msg::kSetVolume, &PlayerHandler::OnSetVolume},
    {msg::kVolumeIncrease, &PlayerHandler::OnVolumeIncrease},
    {msg::kVolumeDecrease, &PlayerHandler::OnVolumeDecrease},
    {msg::kSetBalance, &PlayerHandler::OnSetBalance},
    {msg::kBalanceLeft, &PlayerHandler::OnBalanceLeft},
    {msg::kBalanceRight, &PlayerHandler::OnBalanceRight},
    {msg::kMuteToggle, &PlayerHandler::OnMuteToggle},
    {msg::Equalizer::kSet, &PlayerHandler::OnSetEqualizer},
    {msg::kSetTime, &PlayerHandler::OnSetTime},
    {msg::kProgressForward, &PlayerHandler::OnProgressForward},
    {msg::kProgressRewind, &PlayerHandler::OnProgressRewind},
    {msg::kShowSeekStatus, &PlayerHandler::OnShowSeekStatus},
    {msg::kLoadFile, &PlayerHandler::OnLoadFile},
    {msg::kPrecacheFile, &PlayerHandler::OnPrecacheFile},
    {msg::kReleaseFile, &PlayerHandler::OnReleaseFile},
    {msg::kReloadFile, &PlayerHandler::OnReloadFile},
};

} // namespace ovra
