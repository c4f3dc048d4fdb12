// The thread that keeps a sink's queue topped up from the mixer. While there is nothing to play it sleeps, and lets go
// of the device, since even a stopped one costs processor time.
#pragma once

#include "Audio/Mix/Mixer.h"
#include "Audio/Output/Sink.h"

#include <functional>
#include <future>
#include <thread>

namespace ovra::audio {

class DeviceThread
{
public:
    // Runs on the device thread; null on failure.
    using SinkOpener = std::function<std::unique_ptr<Sink>()>;

    // `openFallback` stands in for a sink that fails later; for as long as it gives none, playback goes on in silence.
    // `progress` is notified while sound is being heard, and a little longer.
    DeviceThread(Mixer& mixer, Wakeup& progress, SinkOpener open, SinkOpener openFallback);
    ~DeviceThread();

    bool IsOpen() const { return m_opened; }

private:
    void Run();
    void Play();
    bool TopUp();
    void Replace();

    Mixer& m_mixer;
    Wakeup& m_progress;
    const SinkOpener m_open;
    const SinkOpener m_openFallback;
    bool m_opened = false;
    std::atomic<bool> m_quit = false;

    // The thread's own.
    std::unique_ptr<Sink> m_sink; // null while asleep
    std::vector<Frame> m_block;
    Clock::time_point m_lastWrite;
    std::optional<Clock::time_point> m_nextSearch; // for a device, while there is none

    std::thread m_thread;
};

} // namespace ovra::audio
