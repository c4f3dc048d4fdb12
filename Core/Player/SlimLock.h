// A lock and a condition of the system's own, for the hand-over of a file's reading to a reader thread and back. Under
// Wine, one such round costs about 16 µs; through MinGW's std::condition_variable it costs about 170 µs, which the
// playlist would pay for each of its files.
#pragma once

#include "Base/Win32.h"

#include <chrono>
#include <mutex>

namespace ovra {

class SlimLock
{
public:
    SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    // Named for std::unique_lock.
    void lock() { AcquireSRWLockExclusive(&m_lock); }
    void unlock() { ReleaseSRWLockExclusive(&m_lock); }

    SRWLOCK* Native() { return &m_lock; }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

class SlimCondition
{
public:
    using Clock = std::chrono::steady_clock;

    SlimCondition() = default;
    SlimCondition(const SlimCondition&) = delete;
    SlimCondition& operator=(const SlimCondition&) = delete;

    void NotifyOne() { WakeConditionVariable(&m_condition); }
    void NotifyAll() { WakeAllConditionVariable(&m_condition); }

    template <typename Predicate>
    void Wait(std::unique_lock<SlimLock>& lock, Predicate done)
    {
        while (!done())
            SleepConditionVariableSRW(&m_condition, lock.mutex()->Native(), INFINITE, 0);
    }

    // Whether `done` came true before the deadline.
    template <typename Predicate>
    bool WaitUntil(std::unique_lock<SlimLock>& lock, Clock::time_point deadline, Predicate done)
    {
        while (!done())
        {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            SleepConditionVariableSRW(&m_condition, lock.mutex()->Native(), static_cast<DWORD>(left), 0);
        }
        return true;
    }

private:
    CONDITION_VARIABLE m_condition = CONDITION_VARIABLE_INIT;
};

} // namespace ovra
