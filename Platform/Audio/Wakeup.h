// Lets one thread sleep until another has something for it. It costs no kernel object, and no system call while
// nobody sleeps.
#pragma once

#include "Base/Win32.h"

#include <utility>

namespace ovra::audio {

class Wakeup
{
public:
    // Remembered until the next Wait, so it cannot be missed.
    void Notify()
    {
        AcquireSRWLockExclusive(&m_lock);
        m_notified = true;
        ReleaseSRWLockExclusive(&m_lock);
        WakeConditionVariable(&m_changed);
    }

    // Answers whether it was notified. It may return early, so the caller looks at its own state in any case.
    bool Wait(DWORD milliseconds = INFINITE)
    {
        AcquireSRWLockExclusive(&m_lock);
        if (!m_notified)
            SleepConditionVariableSRW(&m_changed, &m_lock, milliseconds, 0);
        const bool notified = std::exchange(m_notified, false);
        ReleaseSRWLockExclusive(&m_lock);
        return notified;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    bool m_notified = false;
};

} // namespace ovra::audio
