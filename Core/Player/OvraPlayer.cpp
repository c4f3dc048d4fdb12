/*
 * Keeps the play state and carries it out on two channels: the current one, and another that holds
 * the file opened ahead or the track that is fading out. Opening the current file only marks its
 * start as pending; the implementation starts the channel once it is ready and reports
 * OnPlaybackStarted. At each heartbeat Update steps the fades and then calls UpdateChannels, whose
 * reports can lead on to the queued file or stop the player. Update does nothing until Initialise
 * has run.
 */
#include "Player/OvraPlayer.h"

#include "Base/File.h"
#include "Player/TrackNames.h"

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

// Per cent of the volume at each heartbeat.
constexpr int kPauseStep = 20;
constexpr int kResumeStep = 10;
constexpr int kFadeOutAndStopStep = 1;

// A value that is not a number, as a damaged setting can give, counts as 0.
float Limit(float value, float lowest, float highest)
{
    // std::clamp would hand a NaN straight through, as every comparison with it is false.
    return std::isnan(value) ? 0.0f : std::clamp(value, lowest, highest);
}

} // namespace

void OvraPlayer::Initialise()
{
    // The flag follows the call, as an implementation may use IsInitialised to skip a device that
    // is already open.
    OpenDevice();
    m_initialised = true;
}

void OvraPlayer::Shutdown()
{
    // The position has to be read before the channels close, so that Reload can go on from there.
    // A seek still waiting for its channel to start is kept instead, as that channel has not
    // reached it yet.
    if (m_pendingSeek == 0 || !m_startPending)
        m_pendingSeek = static_cast<unsigned>(GetPosition());
    CloseDevice();
    m_currentChannel = 0;
    m_initialised = false;
}

void OvraPlayer::Reload()
{
    if (!m_initialised)
        return;
    // Only a playing track is opened again. A paused one is stopped, which also drops the position
    // that Shutdown kept.
    if (!IsPlaying())
        return Stop();

    ForgetQueuedFile();
    OpenCurrentFile();
}

std::optional<unsigned> OvraPlayer::GetKnownLength() const
{
    const std::optional<KnownLength> known = m_knownLength.Get();
    // The kept length may belong to an earlier file, so its path is checked at each question.
    if (!known || !IsSamePath(known->file, GetFile()))
        return std::nullopt;
    return known->length;
}

void OvraPlayer::KeepLength(const std::wstring& path, unsigned length) const
{
    if (IsSamePath(path, GetFile()))
        m_knownLength.Set(KnownLength{path, length});
}

void OvraPlayer::SetFile(std::wstring_view path, std::wstring_view folder, bool resetSeek)
{
    const std::wstring file = CompleteName(path, folder);
    ForgetQueuedFile();
    // A file loaded again, as after a change of its tags, keeps its length.
    if (!IsSamePath(file, GetFile()))
        m_knownLength.Set(std::nullopt);
    m_file.Set(file);
    OnFileLoaded(file);
    if (resetSeek)
        m_pendingSeek = 0;
    // The paused channel still holds the old file. Going to Stopped makes the next Play open the
    // new one rather than resume the old.
    if (IsPaused())
    {
        m_playMode = PlayMode::Stopped;
        m_startPending = false;
    }
}

void OvraPlayer::QueueNext(std::wstring_view path, std::wstring_view folder)
{
    // A drive cannot read a second track while it plays the first.
    if (path.empty() || IsCdTrackName(path))
        return;
    m_queuedFile = CompleteName(path, folder);
    OpenChannel(m_queuedFile, OtherChannel());
}

void OvraPlayer::ForgetQueuedFile()
{
    // With nothing queued, the other channel may hold a track that is fading out, which must not
    // be cut off here.
    if (m_queuedFile.empty())
        return;
    m_queuedFile.clear();
    StopChannel(OtherChannel());
}

void OvraPlayer::Play()
{
    m_stopAfterCurrent = false;
    m_fadeOutAndStop = false;
    if (IsPaused())
    {
        Pause();
        return;
    }

    // A fade left half way would make the new track start too quietly.
    CancelFades();
    if (IsPlaying())
        return StartOnOtherChannel();
    m_playMode = PlayMode::Playing;
    Reload();
}

void OvraPlayer::OpenCurrentFile()
{
    m_startPending = true;
    m_ended = false;
    OpenChannel(GetFile(), CurrentChannel());
}

void OvraPlayer::StartOnOtherChannel()
{
    // This must come before the switch: afterwards OtherChannel() is the one that is still
    // sounding.
    ForgetQueuedFile();
    const int previous = CurrentChannel();
    m_currentChannel = OtherChannel();
    m_pendingSeek = 0;
    OpenCurrentFile();
    if (m_crossfade)
        FadeOutChannel(previous);
    else
        StopChannel(previous);
}

bool OvraPlayer::Pause()
{
    if (IsStopped())
    {
        m_pendingSeek = 0;
        Play();
        return true;
    }

    // A channel that has yet to sound is left to the heartbeat, which starts it at the pending position.
    const bool pausing = IsPlaying();
    if (!pausing && !m_startPending)
        PauseChannel(false, CurrentChannel());
    // The fade level is not reset, so a change of mind in mid-fade turns round from the level
    // reached. The channel itself is paused only when the fade down is over.
    m_playMode = pausing ? PlayMode::Paused : PlayMode::Playing;
    m_fadeTarget = pausing ? 0 : kFullLevel;
    m_fading = true;
    return pausing;
}

void OvraPlayer::Stop()
{
    ForgetQueuedFile();
    StopFadingChannel();
    StopChannel(CurrentChannel());
    CancelFades();
    m_playMode = PlayMode::Stopped;
    m_pendingSeek = 0;
    m_startPending = false;
    m_stopAfterCurrent = false;
}

void OvraPlayer::SetPosition(unsigned milliseconds)
{
    SeekChannel(milliseconds, CurrentChannel());
    // Kept as well, because a channel that is still opening cannot seek yet; the position is then
    // taken up when it starts.
    m_pendingSeek = milliseconds;
}

void OvraPlayer::Update()
{
    if (!m_initialised)
        return;
    if (m_fading)
        StepPauseFade();
    if (m_fadeOutAndStop)
        StepFadeOutAndStop();
    UpdateChannels();
}

void OvraPlayer::StartOpenedChannel()
{
    if (m_initialised)
        StartReadyChannel();
}

void OvraPlayer::CancelFades()
{
    m_fading = false;
    m_fadeOutAndStop = false;
    m_fadeLevel = kFullLevel;
}

void OvraPlayer::StepPauseFade()
{
    // Nobody would hear a muted fade.
    if (m_muted)
        m_fadeLevel = m_fadeTarget;

    if (m_fadeLevel != m_fadeTarget)
    {
        // Pausing goes 80, 60, 40, 20, 0 in five heartbeats, resuming takes ten. The clamp also
        // shortens the last step: from 10 down to 0 it is -10, so the target is met exactly.
        m_fadeLevel += std::clamp(m_fadeTarget - m_fadeLevel, -kPauseStep, kResumeStep);
        SetChannelVolume(GetFadedVolume(), CurrentChannel());
        return;
    }

    m_fading = false;
    if (m_fadeTarget == 0)
    {
        // Reached one heartbeat after the level came to 0. A track still fading out on the other
        // channel is ended too, or it would be left behind the pause.
        PauseChannel(true, CurrentChannel());
        StopFadingChannel();
    }
}

void OvraPlayer::StepFadeOutAndStop()
{
    m_fadeLevel -= kFadeOutAndStopStep;
    // From full level this takes 100 heartbeats. Stop then puts the level back to full for the
    // next track.
    if (m_fadeLevel <= 0)
        Stop();
    else
        SetChannelVolume(GetFadedVolume(), CurrentChannel());
}

float OvraPlayer::GetFadedVolume() const
{
    // A volume of 0.5 at fade level 40 gives 0.2.
    return m_volume * static_cast<float>(m_fadeLevel) / kFullLevel;
}

void OvraPlayer::OnPlaybackStarted()
{
    m_startPending = false;
    m_ended = false;
    m_infoChanged = true;
}

bool OvraPlayer::OnHandOverPoint()
{
    // False lets the track play on to its own end; true tells the implementation to leave this
    // track's remaining events alone.
    if (!m_stopAfterCurrent)
        return AdvanceToQueued();
    OnTrackEnd();
    return true;
}

// Opening ahead has shown that the file can be played, and has woken its disk; it now starts like any other.
bool OvraPlayer::AdvanceToQueued()
{
    if (!IsPlaying() || m_queuedFile.empty() || !HasChannel(OtherChannel()))
        return false;
    // SetFile also closes the channel opened ahead. Play, finding the mode still Playing, then
    // opens the file afresh on that channel and crossfades if that is on.
    SetFile(std::wstring{m_queuedFile}, {}, true);
    Play();
    m_trackAdvanced = true;
    m_infoChanged = true;
    return true;
}

void OvraPlayer::OnTrackEnd()
{
    // While the playlist has yet to be asked for a next track, it is not told that there was none.
    if (!m_prefetchRequest)
        m_ended = true;
    if (m_stopAfterCurrent)
        Stop();
}

void OvraPlayer::SetVolume(float volume, int channel)
{
    m_volume = Limit(volume, 0.0f, 1.0f);
    SetChannelVolume(GetFadedVolume(), ResolveChannel(channel));
}

void OvraPlayer::SetBalance(float balance)
{
    m_balance = Limit(balance, -1.0f, 1.0f);
    SetChannelBalance(m_balance, CurrentChannel());
}

void OvraPlayer::SetMute(bool muted)
{
    m_muted = muted;
    SetChannelVolume(GetFadedVolume(), CurrentChannel());
    // The pause fade acts on the current channel alone, so the other one gets the plain volume.
    SetChannelVolume(m_volume, OtherChannel());
}

void OvraPlayer::SetEqualizer(std::span<const int, kBandCount> bands)
{
    Bands limited;
    std::ranges::transform(bands, limited.begin(), [](int value) { return std::clamp(value, 0, 100); });
    // Stored before ApplyEqualizer, which may read the bands back through GetEqualizer.
    m_bands.Set(limited);
    ApplyEqualizer();
}

void OvraPlayer::GetEqualizer(std::span<int, kBandCount> bands) const
{
    std::ranges::copy(m_bands.Get(), bands.begin());
}

void OvraPlayer::EnableEqualizer(bool on)
{
    // The exchange yields the old state, so setting the same state twice does not rebuild the
    // effects.
    if (m_equalizerEnabled.exchange(on) != on)
        ApplyEffects();
}

void OvraPlayer::EnableCompressor(bool on)
{
    if (m_compressorEnabled.exchange(on) != on)
        ApplyEffects();
}

void OvraPlayer::GetLevels(float& left, float& right) const
{
    left = GetLevelLeft();
    right = GetLevelRight();
}

void OvraPlayer::SetStreamInfo(int bitrate, int frequency, int audioChannels)
{
    m_bitrate = bitrate;
    m_frequency = frequency;
    m_audioChannels = audioChannels;
}

void OvraPlayer::SetTitleFormat(std::wstring_view format)
{
    m_titleFormat.Set(std::wstring{format});
    m_infoChanged = true;
}

} // namespace ovra
