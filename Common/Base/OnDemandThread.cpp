#include "Base/OnDemandThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#ifdef _WIN32
#include "Base/Win32.h"
#else
#include <thread>
#endif

namespace ovra {

struct OnDemandThread::Control
{
    explicit Control(std::function<void(const std::stop_token&)> function) : work(std::move(function)) {}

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
    std::stop_source stop;

    std::mutex mutex;
    std::condition_variable ended;
    bool wished = false;
    bool running = false;                      // a thread will take the next wish
    int threads = 0;                           // that have not left yet; one that is ending may overlap with the next
    std::optional<Clock::time_point> deadline; // of the first stop, which no later one extends
};

namespace {

#ifdef _WIN32
// The thread holds its own reference to the module that holds this code, and gives it back only as it ends, so that a
// thread left behind at unloading never returns into unloaded code.
DWORD WINAPI RunThread(void* parameter)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&RunThread), &module);
    {
        const std::unique_ptr<std::function<void()>> body{static_cast<std::function<void()>*>(parameter)};
        (*body)();
    }
    FreeLibraryAndExitThread(module, 0);
}
#endif

} // namespace

OnDemandThread::OnDemandThread(std::function<void(const std::stop_token&)> work)
    : m_control(std::make_shared<Control>(std::move(work)))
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
#ifdef _WIN32
    auto parameter = std::make_unique<std::function<void()>>(std::move(body));
    if (HANDLE thread = CreateThread(nullptr, 0, RunThread, parameter.get(), 0, nullptr))
    {
        parameter.release();
        CloseHandle(thread);
        return;
    }
    // Without a thread the wish waits for the next Wake.
    control.running = false;
    --control.threads;
#else
    std::thread{std::move(body)}.detach();
#endif
}

void OnDemandThread::RequestStop()
{
    const std::lock_guard lock{m_control->mutex};
    m_control->stop.request_stop();
}

bool OnDemandThread::Stop(Clock::time_point deadline)
{
    Control& control = *m_control;
    std::unique_lock lock{control.mutex};
    control.stop.request_stop();
    control.deadline = std::min(deadline, control.deadline.value_or(deadline));
    return control.ended.wait_until(lock, *control.deadline, [&] { return control.threads == 0; });
}

} // namespace ovra
