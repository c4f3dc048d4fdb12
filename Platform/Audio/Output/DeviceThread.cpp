#include "Audio/Output/DeviceThread.h"

namespace ovra::audio {
namespace {

using namespace std::chrono_literals;

// Waking for each of the device's own periods would cost twice as much and gain nothing with a queue this long.
constexpr DWORD kRoundMs = 20;
constexpr DWORD kFirstSoundMs = 2000; // for which the sink that was opened at the start is kept
constexpr auto kLinger = 2s;     // after the last sound: the queue plays out, and the next track finds the device open
constexpr auto kStuckAfter = 3s; // a device that takes nothing for this long counts as gone
constexpr auto kSearchInterval = 1s;

} // namespace

DeviceThread::DeviceThread(Mixer& mixer, Wakeup& progress, SinkOpener open, SinkOpener openFallback)
    : m_mixer(mixer), m_progress(progress), m_open(std::move(open)), m_openFallback(std::move(openFallback)),
      m_block(static_cast<std::size_t>(mixer.Frequency() * kQueueMs / 1000))
{
    std::promise<bool> opening;
    std::future<bool> opened = opening.get_future();
    m_thread = std::thread{[this, result = std::move(opening)]() mutable {
        m_sink = m_open();
        result.set_value(m_sink != nullptr);
        if (m_sink)
            Run();
        m_sink.reset();
    }};
    m_opened = opened.get();
}

DeviceThread::~DeviceThread()
{
    m_quit = true;
    m_mixer.Supply().Notify();
    m_thread.join();
}

void DeviceThread::Run()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    while (!m_quit)
    {
        if (m_mixer.HasSound())
            Play();
        else if (m_mixer.Supply().Wait(m_sink ? kFirstSoundMs : INFINITE))
            m_progress.Notify(); // a channel that was paused in its last moments resumes only to end
        else
            m_sink.reset();
    }
}

void DeviceThread::Play()
{
    m_nextSearch.reset();
    if (!m_sink && !(m_sink = m_open()))
        Replace();

    Clock::time_point lastSound = m_lastWrite = Clock::now();
    while (!m_quit)
    {
        const Clock::time_point now = Clock::now();
        if (m_mixer.HasSound())
            lastSound = now;
        if ((m_nextSearch && now >= *m_nextSearch) || !TopUp())
            Replace();
        m_progress.Notify();
        if (now - lastSound > kLinger)
            break;
        m_mixer.Supply().Wait(kRoundMs);
    }
    m_sink.reset();
}

bool DeviceThread::TopUp()
{
    const std::optional<std::size_t> queued = m_sink->Queued();
    const Clock::time_point now = Clock::now();
    if (!queued)
        return false;
    if (*queued >= m_block.size())
        return now - m_lastWrite < kStuckAfter;

    const std::span<Frame> block = std::span{m_block}.subspan(*queued);
    m_mixer.Render(block, now + Clock::duration{std::chrono::seconds{*queued}} / m_mixer.Frequency());
    m_lastWrite = now;
    return m_sink->Write(block);
}

void DeviceThread::Replace()
{
    if (std::unique_ptr<Sink> sink = m_openFallback())
    {
        m_sink = std::move(sink);
        m_nextSearch.reset();
    }
    else
    {
        if (!m_nextSearch)
            m_sink = std::make_unique<SilentSink>(m_mixer.Frequency());
        m_nextSearch = Clock::now() + kSearchInterval;
    }
    m_lastWrite = Clock::now();
}

} // namespace ovra::audio
