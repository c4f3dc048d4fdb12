/*
 * Polls a condition while the thread's messages keep flowing: each round dispatches what is
 * queued, tests, and then idles briefly.
 */
#include "Support/Wait.h"

#ifdef _WIN32
#include "Base/Win32.h"
#else
#include <thread>
#endif

namespace ovra::test {
namespace {

constexpr auto kPollInterval = 5ms;

void Idle()
{
#ifdef _WIN32
    // A new message ends the wait early, so 5 ms is only the longest pause.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollInterval.count(), QS_ALLINPUT);
#else
    std::this_thread::sleep_for(kPollInterval);
#endif
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;; Idle())
    {
        PumpMessages();
        // Tested before the deadline, so even a timeout of 0 gives the condition one chance.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

void PumpFor(std::chrono::milliseconds duration)
{
    // A condition that never holds makes the wait last its full duration.
    static_cast<void>(WaitUntil([] { return false; }, duration));
}

void PumpMessages()
{
#ifdef _WIN32
    // Bounded, since a timer whose work outlasts its interval never lets the queue run dry.
    constexpr int kMostMessages = 200;
    MSG message;
    for (int count = 0; count < kMostMessages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++count)
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
#endif
}

} // namespace ovra::test
