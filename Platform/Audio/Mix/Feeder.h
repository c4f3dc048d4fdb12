// The thread that keeps one voice supplied. Each playing channel has its own, so a slow disk or a stalled server holds
// up nobody else.
#pragma once

#include "Audio/Media.h"
#include "Audio/Mix/Mixer.h"
#include "Base/OnDemandThread.h"

#include <atomic>
#include <optional>

namespace ovra::audio {

// While it lives, nobody else may use the media's decoder.
class Feeder
{
public:
    Feeder(std::shared_ptr<Media> media, std::shared_ptr<Voice> voice, std::shared_ptr<Mixer> mixer);
    Feeder(const Feeder&) = delete;
    Feeder& operator=(const Feeder&) = delete;

    // Asks the thread to return, and aborts the media's source, so that it need not wait for a server. It does not
    // wait: an owner of several feeders asks them all first, so that they wind down together.
    void RequestStop();

    // Asks it, then waits for the thread until the deadline, or that of an earlier stop if that is sooner. Whether it
    // has ended. A read that a file on a dead share holds up is left to end by itself: the thread shares the media and
    // the voice, frees them as it ends, and brings nothing more to the voice, which has left the mixer by then.
    bool Stop(OnDemandThread::Clock::time_point deadline);
    // Since when its read of the media has been out, while one is.
    std::optional<OnDemandThread::Clock::time_point> ReadingSince() const;

    // Stops, waiting two seconds at most, or not beyond the deadline of an earlier stop.
    ~Feeder();

private:
    const std::shared_ptr<Media> m_media;
    const std::shared_ptr<Voice> m_voice;
    // Of the read out, in ticks of the clock, or kNotReading; shared with the thread, which may outlive this.
    const std::shared_ptr<std::atomic<OnDemandThread::Clock::rep>> m_readingSince;
    OnDemandThread m_thread; // last, so that it is stopped first
};

} // namespace ovra::audio
