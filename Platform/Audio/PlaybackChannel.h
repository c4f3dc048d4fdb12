// A channel that is heard: its state of play, its position as the listener has it, and the events that follow.
#pragma once

#include "Audio/Channel.h"
#include "Audio/Mix/Feeder.h"
#include "Audio/Mix/Spectrum.h"
#include "Audio/SyncList.h"

namespace ovra::audio {

class PlaybackChannel final : public Channel
{
public:
    PlaybackChannel(Media media, std::shared_ptr<Mixer> mixer, const std::atomic<float>& masterVolume);

    bool Play(bool restart);
    void Pause();
    void Stop();
    AudioActivity Activity();

    Voice& GetVoice() { return *m_voice; }
    SyncList& Syncs() { return m_syncs; }

    std::int64_t Position() override;
    int GetSamples(std::span<Frame> frames) override;
    std::optional<Frame> GetPeaks();
    bool GetSpectrum(std::span<float> magnitudes);

    // Acts on what has been heard since the last time: new tags, positions passed, the end. For the sync thread.
    void FollowListener();

    // How long freeing the channel waits for its feeder's read, from when the read began. One that a dead share holds
    // up is left behind by then,
    // so that whoever frees the channel, as the interface does when a song stops, waits no longer than for any file:
    // keep it at the interface's patience for a file (kInterfacePatience of the player's readers).
    static constexpr std::chrono::milliseconds kFreePatience{250};

    void Close() override;

    // For closing many channels at once, as the output closes: each is silenced and its feeder asked to stop, then
    // the feeders are waited for until one deadline, so that reads stuck on a dead share take that long in all. Close
    // then waits no longer.
    void StopFeeding();
    void WaitForFeeder(OnDemandThread::Clock::time_point deadline);

private:
    void Seek(std::int64_t frame) override;
    bool HasEnded() override;

    std::shared_ptr<Feeder> ShareFeeder();

    // These need the lock.
    void Restart(std::int64_t frame);
    std::int64_t PositionOf(const Voice::Progress& progress) const;

    const std::shared_ptr<Mixer> m_mixer;
    const std::shared_ptr<Voice> m_voice; // shared with the feeder
    SyncList m_syncs;

    std::mutex m_mutex;                          // taken before the mixer's
    AudioActivity m_state = BASS_ACTIVE_STOPPED; // never stalled; the voice is in the mixer while it is playing
    bool m_ended = false;
    bool m_closed = false;
    std::int64_t m_restartFrame = 0;
    std::int64_t m_nextSyncFrame = 0; // position syncs before it have had their turn
    std::shared_ptr<Feeder> m_feeder; // from the first Play on; waited for without the lock

    std::mutex m_analysisMutex;
    std::vector<Frame> m_snapshot;
    std::map<std::size_t, Spectrum> m_spectra; // by their points
};

} // namespace ovra::audio
