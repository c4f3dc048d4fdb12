#include "Base/OnDemandThread.h"

#include "Base/ModuleThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace ovra {

struct OnDemandThread::Control
{
    Control(std::function<void(const std::stop_token&)> function, std::function<void()> onStop)
        : work(std::move(function)), stopping(std::move(onStop))
    {}

    // Outside the lock, which `stopping` may need through Wake. A stop asked for again tells again, which does no harm.
    void RequestStop()
    {
        stop.request_stop();
        if (stopping)
            stopping();
    }

    // Takes the next wish, or marks the thread as ending when there is none.
    bool TakeWish()
    {
        const std::lock_guard lock{mutex};
        return running = std::exchange(wished, false) && !stop.stop_requested();
    }

    void Run()
    {
        while (TakeWish())
            work(stop.get_token());
    }

    // The very last that a thread does with the control, which it may be the last to hold.
    void Leave()
    {
        const std::lock_guard lock{mutex};
        --threads;
        ended.notify_all();
    }

    const std::function<void(const std::stop_token&)> work;
    const std::function<void()> stopping;
    std::stop_source stop;

    std::mutex mutex;
    std::condition_variable ended;
    bool wished = false;
    bool running = false;                      // a thread will take the next wish
    int threads = 0;                           // that have not left yet; one that is ending may overlap with the next
    std::optional<Clock::time_point> deadline; // of the first stop, which no later one extends
};

OnDemandThread::OnDemandThread(std::function<void(const std::stop_token&)> work)
    : OnDemandThread(std::move(work), nullptr)
{}

OnDemandThread::OnDemandThread(std::function<void(const std::stop_token&)> work, std::function<void()> stopping)
    : m_control(std::make_shared<Control>(std::move(work), std::move(stopping)))
{}

OnDemandThread::~OnDemandThread()
{
    Stop(Clock::now() + kPatience);
}

void OnDemandThread::Wake()
{
    Control& control = *m_control;
    const std::lock_guard lock{control.mutex};
    control.wished = true;
    if (control.running || control.stop.stop_requested())
        return;

    control.running = true;
    ++control.threads;
    auto body = [control = m_control] {
        control->Run();
        control->Leave();
    };
    if (StartModuleThread(std::move(body)))
        return;
    // Without a thread the wish waits for the next Wake.
    control.running = false;
    --control.threads;
}

void OnDemandThread::RequestStop()
{
    m_control->RequestStop();
}

bool OnDemandThread::Stop(Clock::time_point deadline)
{
    Control& control = *m_control;
    control.RequestStop();
    std::unique_lock lock{control.mutex};
    control.deadline = std::min(deadline, control.deadline.value_or(deadline));
    return control.ended.wait_until(lock, *control.deadline, [&] { return control.threads == 0; });
}

} // namespace ovra
