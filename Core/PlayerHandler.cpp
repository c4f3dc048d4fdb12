/*
 * Turns messages into calls on the player and, on each heartbeat, turns what the player reports
 * into messages for the host. Handle tries the player's queries and then the route table; a
 * handler that cannot work without its parameter does nothing when that is absent. Loading a file
 * and moving on to a precached one both update the NowPlaying shared with the core, so that tags
 * and notifications refer to the same file. A release saves the position and playing state that
 * the next reload uses, so the two belong together in that order.
 */
#include "Core/PlayerHandler.h"

#include "Core/OvraCore.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Host/CoreConfig.h"
#include "Host/LaterBoxes.h"
#include "Host/PlayerQueries.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr float kLevelStep = 1.0f / 64; // of volume and of balance
constexpr int kSeekStepMs = 5000;

} // namespace

// Core, player and the core's NowPlaying are held by reference, so they have to outlive the
// handler. Without a display m_lcd stays empty, which is why the heartbeat tests it.
PlayerHandler::PlayerHandler(OvraCore& core, OvraPlayer& player)
    : m_core(core), m_player(player), m_nowPlaying(core.GetNowPlaying()), m_host(&core)
{
    if (LcdDisplay* display = FindLcdDisplay())
        m_lcd.emplace(*display, core, player);
}

bool PlayerHandler::Handle(const ComponentMessage& message)
{
    // The table is searched only when the query did not answer, so a query wins over a route for
    // the same action.
    return AnswerPlayerQuery(m_player, message) || Dispatch(*this, kRoutes, message);
}

// With nothing to play, the playlist is asked to offer its file dialog.
bool PlayerHandler::PlayOrOpen()
{
    if (m_player.GetFile().empty())
    {
        m_host.Send(msg::kOpen);
        return false;
    }
    m_player.Play();
    return true;
}

void PlayerHandler::OnPlay(const ComponentMessage&)
{
    // When only the file dialog was asked for, no track has begun and nothing may be announced.
    if (!PlayOrOpen())
        return;
    m_core.RefreshDisplay();
    Notify(msg::Notify::kNowPlaying, m_player.GetFile());
}

void PlayerHandler::OnStop(const ComponentMessage&)
{
    m_player.Stop();
    m_core.RefreshDisplay();
}

void PlayerHandler::OnPause(const ComponentMessage& message)
{
    message.Answer(msg::kPause.value, m_player.Pause());
    m_core.RefreshDisplay();
}

// A stopped player is started and 0 is answered; otherwise Pause is called, and 1 is answered if
// it returns true. In the remaining cases no answer is given, though the display is refreshed all
// the same.
void PlayerHandler::OnPlayPauseToggle(const ComponentMessage& message)
{
    if (m_player.IsStopped())
    {
        if (PlayOrOpen())
            message.Answer(msg::kPlayPauseToggle.value, 0);
    }
    else if (m_player.Pause())
    {
        message.Answer(msg::kPlayPauseToggle.value, 1);
    }
    m_core.RefreshDisplay();
}

void PlayerHandler::OnFadeOutAndStop(const ComponentMessage&)
{
    m_player.FadeOutAndStop();
}

void PlayerHandler::OnStopAfterCurrentToggle(const ComponentMessage&)
{
    m_player.SetStopAfterCurrent(!m_player.GetStopAfterCurrent());
}

void PlayerHandler::OnSetStopAfterCurrent(const ComponentMessage& message)
{
    if (const bool* stop = message.FindParameter(msg::kSetStopAfterCurrent.value))
        m_player.SetStopAfterCurrent(*stop);
}

void PlayerHandler::OnCrossfadeToggle(const ComponentMessage&)
{
    m_player.SetCrossfade(!m_player.GetCrossfade());
    // Written from the player's state after the change, so the stored setting is the one the
    // player took.
    CoreConfig{m_core}.SetValue(core_setting::kCrossfade, BoolText(m_player.GetCrossfade()));
}

// The player keeps volume and balance within their ranges.
void PlayerHandler::SetVolume(float volume)
{
    m_player.SetVolume(volume);
    // The level is read back, so the text shows what the player kept and not what was asked for.
    m_nowPlaying.ShowStatusText(FormatVolumeStatus(m_player.GetVolume()));
}

void PlayerHandler::SetBalance(float balance)
{
    m_player.SetBalance(balance);
    m_nowPlaying.ShowStatusText(FormatBalanceStatus(m_player.GetBalance()));
}

void PlayerHandler::OnSetVolume(const ComponentMessage& message)
{
    if (const float* volume = message.FindParameter(msg::kSetVolume.value))
        SetVolume(*volume);
}

void PlayerHandler::OnVolumeIncrease(const ComponentMessage& message)
{
    // The sender may bring its own step; without one, a volume of 0.5 becomes 0.515625.
    SetVolume(m_player.GetVolume() + message.GetParameter(msg::kVolumeIncrease.value, kLevelStep));
}

void PlayerHandler::OnVolumeDecrease(const ComponentMessage& message)
{
    SetVolume(m_player.GetVolume() - message.GetParameter(msg::kVolumeDecrease.value, kLevelStep));
}

void PlayerHandler::OnSetBalance(const ComponentMessage& message)
{
    if (const float* balance = message.FindParameter(msg::kSetBalance.value))
        SetBalance(*balance);
}

void PlayerHandler::OnBalanceLeft(const ComponentMessage&)
{
    SetBalance(m_player.GetBalance() - kLevelStep);
}

void PlayerHandler::OnBalanceRight(const ComponentMessage&)
{
    SetBalance(m_player.GetBalance() + kLevelStep);
}

void PlayerHandler::OnMuteToggle(const ComponentMessage&)
{
    m_player.ToggleMute();
}

void PlayerHandler::OnSetEqualizer(const ComponentMessage& message)
{
    // The three parameters are independent, and a part that is not sent is left as it is.
    if (const bool* enabled = message.FindParameter(msg::Equalizer::kEnabled))
        m_player.EnableEqualizer(*enabled);
    if (const bool* compressor = message.FindParameter(msg::Equalizer::kCompressor))
        m_player.EnableCompressor(*compressor);
    if (const EqualizerBands* bands = message.FindParameter(msg::Equalizer::kValues))
        m_player.SetEqualizer(*bands);
}

void PlayerHandler::OnSetTime(const ComponentMessage& message)
{
    if (const unsigned* time = message.FindParameter(msg::kSetTime.value))
        m_player.SetPosition(*time);
}

void PlayerHandler::OnProgressForward(const ComponentMessage&)
{
    // Stops at the end of the track: from 58000 ms in a file of 60000 ms the sum is 63000, and the
    // seek goes to 60000.
    const unsigned ahead = static_cast<unsigned>(m_player.GetPosition()) + kSeekStepMs;
    m_player.SetPosition(std::min(ahead, LengthOfLoadedFile(m_player)));
}

void PlayerHandler::OnProgressRewind(const ComponentMessage&)
{
    // The subtraction is done on signed numbers and limited before the cast: 3000 ms gives -2000
    // and then 0. As an unsigned number it would wrap to a huge position.
    m_player.SetPosition(static_cast<unsigned>(std::max(m_player.GetPosition() - kSeekStepMs, 0)));
}

void PlayerHandler::OnShowSeekStatus(const ComponentMessage& message)
{
    if (const unsigned* time = message.FindParameter(msg::kShowSeekStatus.value))
        m_nowPlaying.ShowStatusText(FormatSeekStatus(*time, LengthOfLoadedFile(m_player)));
}

void PlayerHandler::OnLoadFile(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::kLoadFile.value);
    if (!file)
        return;
    m_player.SetFile(file->View(), m_core.GetFolders().program, true);
    // The name has to be set before the tags are read, since ReadLoadedFileTags is given no file
    // of its own.
    m_nowPlaying.SetLoadedFile(file->ToString());
    m_core.ReadLoadedFileTags();
}

void PlayerHandler::OnPrecacheFile(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::kPrecacheFile.value);
    if (!file)
        return;
    // The file is only queued. The loaded file and its tags stay until the heartbeat learns that
    // the player has moved on, and m_precachedFile then tells to which file.
    m_player.QueueNext(file->View(), m_core.GetFolders().program);
    m_precachedFile = file->ToString();
}

void PlayerHandler::OnReleaseFile(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::kReleaseFile.value);
    if (!file || !m_nowPlaying.IsLoadedFile(file->View()))
        return;
    // Both values are taken before the channel is stopped, while they still describe the running
    // playback.
    m_releasedPosition = static_cast<unsigned>(m_player.GetPosition());
    m_releasedWhilePlaying = m_player.IsPlaying();
    m_player.StopChannel();
}

void PlayerHandler::OnReloadFile(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::kReloadFile.value);
    // If another file has been loaded since the release, the saved position does not apply to it
    // and is left unused.
    if (!file || !m_nowPlaying.IsLoadedFile(file->View()))
        return;
    m_player.SetFile(m_nowPlaying.GetLoadedFile(), m_core.GetFolders().program, true);
    if (m_releasedWhilePlaying)
        PlayOrOpen();
    // Set after the file has been opened anew and started, so that playback goes on from the saved
    // place and not from the beginning.
    m_player.SetPosition(m_releasedPosition);
    m_core.RefreshDisplay();
}

void PlayerHandler::OnHeartbeat(const ComponentMessage&)
{
    // Taken before Update, which may change the mode; the comparison below would otherwise find no
    // difference.
    const PlayMode modeBefore = m_player.GetPlayMode();
    m_player.Update();
    m_nowPlaying.AgeStatusText();
    if (m_core.TakeLateTags())
        Notify(msg::Notify::kTagsChanged, m_nowPlaying.GetLoadedFile());
    m_core.GetTagChanges().EndAnswered(m_host);
    if (m_lcd)
        m_lcd->Update();

    // The player stops by itself after a fade-out, and at the end of the track when it was told to.
    if (m_player.GetPlayMode() != modeBefore)
        m_core.RefreshDisplay();
    if (m_player.HasInfoChanged())
        AnnounceChangedTags();
    // Without a precached name there would be no file to announce as the new one.
    if (m_player.TakeTrackAdvanced() && !m_precachedFile.empty())
        AnnounceNextTrack();
    if (m_player.TakePrefetchRequest())
        m_host.Send(msg::kRequestPrecache);
    if (m_player.HasError())
        AnnounceError();
}

// The core reads the tags first, since the plug-ins will ask it for them.
void PlayerHandler::AnnounceChangedTags()
{
    // Cleared before the tags are read, so a change flagged during the reading is left for the
    // next heartbeat.
    m_player.ClearInfoChanged();
    m_core.ReadLoadedFileTags();
    Notify(msg::Notify::kTagsChanged, m_nowPlaying.GetLoadedFile());
}

void PlayerHandler::AnnounceNextTrack()
{
    // A copy, because a plug-in may answer the first notification with a file to precache, and
    // OnPrecacheFile would replace the member while its text is still in use.
    const std::wstring file = m_precachedFile;
    m_nowPlaying.SetLoadedFile(file);
    m_core.ReadLoadedFileTags();
    Notify(msg::Notify::kNowPlayingPrecached, file);
    Notify(msg::Notify::kTagsChanged, file);
}

void PlayerHandler::AnnounceError()
{
    // Left set, the error would be announced again on each heartbeat.
    m_player.ClearError();
    m_player.Stop();
    m_core.RefreshDisplay();

    const std::wstring file = m_player.GetFile();
    // A receiver can set this through the message; the box is raised only if it is still 0 after
    // Send returns.
    int wasHandled = 0;
    m_host.Send(msg::Notify::kErrorPlaying, msg::Notify::kFileName(PathText{file}),
                msg::Notify::kWasHandled(wasHandled));
    if (wasHandled == 0)
        GetLaterBoxes().Raise({L"Error playing:\n" + file, L"Error", MB_OK | MB_ICONERROR});
}

void PlayerHandler::Notify(const Action& action, std::wstring_view file) const
{
    m_host.Send(action, msg::Notify::kFileName(PathText{file}));
}

} // namespace ovra
