// The thread that keeps a sink's queue topped up from the mixer, and sleeps while there is nothing to play.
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

    // `openFallback` replaces a sink that fails later; for as long as it gives none, playback goes on in silence.
    // `progress` is notified while sound is being heard, and a little longer.
    DeviceThread(Mixer& mixer, Wakeup& progress, const SinkOpener& open, SinkOpener openFallback);
    ~DeviceThread();

    bool IsOpen() const { return m_open; }

private:
    void Run();
    void Play();
    bool TopUp();
    void Replace();

    Mixer& m_mixer;
    Wakeup& m_progress;
    const SinkOpener m_openFallback;
    bool m_open = false;
    std::atomic<bool> m_quit = false;

    // The thread's own.
    std::unique_ptr<Sink> m_sink;
    std::vector<Frame> m_block;
    Clock::time_point m_lastWrite;
    std::optional<Clock::time_point> m_nextSearch; // for a device, while there is none

    std::thread m_thread;
};

} // namespace ovra::audio
