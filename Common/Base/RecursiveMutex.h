// A mutex that the thread holding it may lock again. MinGW's std::recursive_mutex has an empty destructor, so each one
// that was ever locked leaves a block of memory behind, and an event if a thread had to wait for it.
#pragma once

#include "Base/Win32.h"

namespace ovra {

class RecursiveMutex
{
public:
    RecursiveMutex() { InitializeCriticalSection(&m_section); }
    ~RecursiveMutex() { DeleteCriticalSection(&m_section); }

    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    // Named for std::lock_guard.
    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

    // For a condition variable of the system's, which waits on the critical section held once.
    CRITICAL_SECTION* Native() { return &m_section; }

private:
    CRITICAL_SECTION m_section;
};

} // namespace ovra
