// Lets one thread sleep until another has something for it. It costs no kernel object, and no system call while
// nobody sleeps.
#pragma once

#include "Base/Win32.h"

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

    // May return early; the caller looks at its own state again in any case.
    void Wait(DWORD milliseconds = INFINITE)
    {
        AcquireSRWLockExclusive(&m_lock);
        if (!m_notified)
            SleepConditionVariableSRW(&m_changed, &m_lock, milliseconds, 0);
        m_notified = false;
        ReleaseSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
    bool m_notified = false;
};

} // namespace ovra::audio
