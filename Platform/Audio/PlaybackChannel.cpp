/*
 * Plays one media through a voice in a shared mixer, with a feeder supplying the voice. Play makes
 * the feeder when there is none and puts the voice in the mixer; Pause and Stop take it out, and
 * Seek restarts it at another frame. FollowListener turns the voice's progress into tag changes,
 * sync callbacks and the end of play. m_mutex guards the state, and is released before callbacks
 * run or a feeder is waited for.
 */
#include "Audio/PlaybackChannel.h"

#include <algorithm>
#include <cmath>

namespace ovra::audio {

// The base is initialised first, while the parameter still holds its pointer; m_voice comes after
// the move and must use m_mixer.
PlaybackChannel::PlaybackChannel(Media media, std::shared_ptr<Mixer> mixer, const std::atomic<float>& masterVolume)
    : Channel(std::move(media), mixer->Frequency()), m_mixer(std::move(mixer)),
      m_voice(std::make_shared<Voice>(m_mixer->Frequency(), Effects(), masterVolume))
{}

bool PlaybackChannel::Play(bool restart)
{
    const std::lock_guard lock{m_mutex};
    if (m_closed || (m_ended && !CanSeek()))
        return false;
    // At frame 0 with no feeder there is nothing to rewind. After a Seek to 500 m_restartFrame is
    // 500, so Play(true) restarts even before the first feeder.
    const bool untouched = !m_feeder && m_restartFrame == 0;
    if ((restart || m_ended) && CanSeek() && !untouched)
        Restart(0);
    if (!m_feeder)
        m_feeder = std::make_shared<Feeder>(ShareMedia(), m_voice, m_mixer);
    m_state = BASS_ACTIVE_PLAYING;
    m_mixer->Add(*m_voice);
    return true;
}

void PlaybackChannel::Pause()
{
    const std::lock_guard lock{m_mutex};
    m_mixer->Remove(*m_voice);
    // The player lets a broadcast that is stopped fill more of its buffer than one that is paused.
    const Source* source = GetMedia().source.get();
    const bool newBroadcast = !m_feeder && source && source->Size() == kUnknown;
    if (!m_ended && !newBroadcast)
        m_state = BASS_ACTIVE_PAUSED;
}

void PlaybackChannel::Stop()
{
    const std::lock_guard lock{m_mutex};
    m_mixer->Remove(*m_voice);
    m_state = BASS_ACTIVE_STOPPED;
}

// The voice leaves the mixer before the feeder is waited for, and nothing waits for the feeder under the lock.
void PlaybackChannel::Close()
{
    // Clear may wait for a callback on another thread, and that callback may need m_mutex, for
    // Position say, so it must be called without the lock.
    m_syncs.Clear();
    std::shared_ptr<Feeder> feeder;
    {
        const std::lock_guard lock{m_mutex};
        m_mixer->Remove(*m_voice);
        m_state = BASS_ACTIVE_STOPPED;
        m_closed = true;
        feeder = std::move(m_feeder);
    }
    if (!feeder)
        return;
    // A read that has been out for a while is given what is left of the patience, rather than a whole one more: the
    // channel of a song whose share died as it played is freed at once, as when another song takes its place.
    const OnDemandThread::Clock::time_point now = OnDemandThread::Clock::now();
    // A read that began 100 ms ago leaves 150 ms; one from 400 ms ago puts the deadline in the
    // past. With no read under way the wait is up to the full 250 ms.
    feeder->Stop(std::min(now, feeder->ReadingSince().value_or(now)) + kFreePatience);
}

void PlaybackChannel::StopFeeding()
{
    Stop();
    if (const std::shared_ptr<Feeder> feeder = ShareFeeder())
        feeder->RequestStop();
}

void PlaybackChannel::WaitForFeeder(OnDemandThread::Clock::time_point deadline)
{
    if (const std::shared_ptr<Feeder> feeder = ShareFeeder())
        feeder->Stop(deadline);
}

std::shared_ptr<Feeder> PlaybackChannel::ShareFeeder()
{
    const std::lock_guard lock{m_mutex};
    return m_feeder;
}

AudioActivity PlaybackChannel::Activity()
{
    const std::lock_guard lock{m_mutex};
    const Source* source = GetMedia().source.get();
    const bool stalled = m_state == BASS_ACTIVE_PLAYING && source && source->IsStalled() && m_voice->GetProgress().dry;
    return stalled ? BASS_ACTIVE_STALLED : m_state;
}

bool PlaybackChannel::HasEnded()
{
    const std::lock_guard lock{m_mutex};
    return m_ended;
}

std::int64_t PlaybackChannel::Position()
{
    const std::lock_guard lock{m_mutex};
    return PositionOf(m_voice->GetProgress());
}

std::int64_t PlaybackChannel::PositionOf(const Voice::Progress& progress) const
{
    // Multiplied before dividing, to keep the fraction: 24000 frames heard at 48000 Hz, of media
    // at 44100 Hz, are 22050 of its frames, added to where the voice last restarted.
    return m_restartFrame + progress.heard * Info().frequency / m_mixer->Frequency();
}

void PlaybackChannel::Seek(std::int64_t frame)
{
    const std::lock_guard lock{m_mutex};
    Restart(frame);
    if (m_state == BASS_ACTIVE_PLAYING)
        m_mixer->Add(*m_voice);
}

void PlaybackChannel::Restart(std::int64_t frame)
{
    m_mixer->Remove(*m_voice);
    m_voice->Restart(frame);
    m_restartFrame = m_nextSyncFrame = frame;
    m_ended = false;
}

void PlaybackChannel::FollowListener()
{
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool ends = false;
    {
        const std::lock_guard lock{m_mutex};
        const Voice::Progress progress = m_voice->GetProgress();
        first = m_nextSyncFrame;
        // The range runs from the first frame not yet reported to the one heard now: at 500 it is
        // 0 to 500, and the next starts at 501. Before anything is heard last is first - 1, an
        // empty range that leaves m_nextSyncFrame as it was.
        last = progress.heard > 0 ? PositionOf(progress) : first - 1;
        m_nextSyncFrame = last + 1;
        ends = progress.ended && m_state == BASS_ACTIVE_PLAYING;
        if (ends)
        {
            m_mixer->Remove(*m_voice);
            m_state = BASS_ACTIVE_STOPPED;
            m_ended = true;
        }
    }

    // The lock is released by now, since a callback may call Play or Position. Tags change before
    // their sync fires, so the callback finds the new ones.
    for (TagChange& tags : m_voice->TakeHeardTags())
    {
        const AudioSync type = tags.kind == BASS_TAG_META ? BASS_SYNC_META : BASS_SYNC_OGG_CHANGE;
        ChangeTags(std::move(tags));
        m_syncs.Fire(type);
    }
    m_syncs.Fire(BASS_SYNC_POS, first, last);
    if (ends)
        m_syncs.Fire(BASS_SYNC_END);
}

int PlaybackChannel::GetSamples(std::span<Frame> frames)
{
    if (const std::lock_guard lock{m_mutex}; m_state != BASS_ACTIVE_PLAYING)
        return -1;
    frames = frames.first(std::min(frames.size(), Voice::kLongestSnapshot));
    m_voice->Snapshot(frames);
    return static_cast<int>(frames.size());
}

std::optional<Frame> PlaybackChannel::GetPeaks()
{
    constexpr int kWindowMs = 20;
    const std::lock_guard lock{m_analysisMutex};
    m_snapshot.resize(static_cast<std::size_t>(m_mixer->Frequency() * kWindowMs / 1000));
    if (GetSamples(m_snapshot) < 0)
        return std::nullopt;
    Frame peaks{};
    for (const Frame& frame : m_snapshot)
        peaks = {std::max(peaks.left, std::fabs(frame.left)), std::max(peaks.right, std::fabs(frame.right))};
    return peaks;
}

bool PlaybackChannel::GetSpectrum(std::span<float> magnitudes)
{
    const std::size_t points = 2 * magnitudes.size();
    const std::lock_guard lock{m_analysisMutex};
    m_snapshot.resize(points);
    return GetSamples(m_snapshot) >= 0 &&
           m_spectra.try_emplace(points, points).first->second.Measure(m_snapshot, magnitudes);
}

} // namespace ovra::audio
