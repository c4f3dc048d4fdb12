// A condition of the system's own, on a critical section, for handing the reading of a file to a reader thread and
// back. Under Wine, one such round costs about 20 µs, against 170 µs through MinGW's std::condition_variable, and the
// playlist pays it for each of its files. A critical section is taken in 5 ns, a slim reader-writer lock in 30 ns, and
// the interface takes such a lock many times a frame.
#pragma once

#include "Base/RecursiveMutex.h"
#include "Base/Win32.h"

#include <chrono>
#include <mutex>

namespace ovra {

class SystemCondition
{
public:
    using Clock = std::chrono::steady_clock;

    SystemCondition() = default;
    SystemCondition(const SystemCondition&) = delete;
    SystemCondition& operator=(const SystemCondition&) = delete;

    void NotifyOne() { WakeConditionVariable(&m_condition); }
    void NotifyAll() { WakeAllConditionVariable(&m_condition); }

    template <typename Predicate>
    void Wait(std::unique_lock<RecursiveMutex>& lock, Predicate done)
    {
        while (!done())
            SleepConditionVariableCS(&m_condition, lock.mutex()->Native(), INFINITE);
    }

    // Until a notification, the deadline, or a spurious wake: the caller looks again at what it waits for.
    void WaitUntil(std::unique_lock<RecursiveMutex>& lock, Clock::time_point deadline)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left > 0)
            SleepConditionVariableCS(&m_condition, lock.mutex()->Native(), static_cast<DWORD>(left));
    }

    // Whether `done` came true before the deadline.
    template <typename Predicate>
    bool WaitUntil(std::unique_lock<RecursiveMutex>& lock, Clock::time_point deadline, Predicate done)
    {
        while (!done())
        {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            SleepConditionVariableCS(&m_condition, lock.mutex()->Native(), static_cast<DWORD>(left));
        }
        return true;
    }

private:
    CONDITION_VARIABLE m_condition = CONDITION_VARIABLE_INIT;
};

} // namespace ovra
