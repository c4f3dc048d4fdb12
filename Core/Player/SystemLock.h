// A lock and a condition of the system's own, for handing the reading of a file to a reader thread and back. Under
// Wine, one such round costs about 20 µs, against 170 µs through MinGW's std::condition_variable, and the playlist
// pays it for each of its files. A critical section is taken in 5 ns, a slim reader-writer lock in 30 ns, and the
// interface takes such a lock many times a frame.
#pragma once

#include "Base/Win32.h"

#include <chrono>
#include <mutex>

namespace ovra {

class SystemLock
{
public:
    SystemLock() { InitializeCriticalSection(&m_lock); }
    ~SystemLock() { DeleteCriticalSection(&m_lock); }
    SystemLock(const SystemLock&) = delete;
    SystemLock& operator=(const SystemLock&) = delete;

    // Named for std::unique_lock.
    void lock() { EnterCriticalSection(&m_lock); }
    void unlock() { LeaveCriticalSection(&m_lock); }

    CRITICAL_SECTION* Native() { return &m_lock; }

private:
    CRITICAL_SECTION m_lock;
};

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
    void Wait(std::unique_lock<SystemLock>& lock, Predicate done)
    {
        while (!done())
            SleepConditionVariableCS(&m_condition, lock.mutex()->Native(), INFINITE);
    }

    // Until a notification, the deadline, or a spurious wake: the caller looks again at what it waits for.
    void WaitUntil(std::unique_lock<SystemLock>& lock, Clock::time_point deadline)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left > 0)
            SleepConditionVariableCS(&m_condition, lock.mutex()->Native(), static_cast<DWORD>(left));
    }

    // Whether `done` came true before the deadline.
    template <typename Predicate>
    bool WaitUntil(std::unique_lock<SystemLock>& lock, Clock::time_point deadline, Predicate done)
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
