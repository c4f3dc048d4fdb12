// How long the network is waited for. Every wait goes through here, so none is unbounded and all can be cancelled.
#pragma once

#include "Audio/OvraAudio.h"
#include "Base/Win32.h"

#include <algorithm>
#include <chrono>

namespace ovra::audio {

class Patience
{
public:
    using Duration = std::chrono::milliseconds;

    // `cancelEvent` may be null. `each` limits every single wait, and `total` the time from now on.
    Patience(HANDLE cancelEvent, Duration each, Duration total = std::chrono::years{10})
        : m_cancelEvent(cancelEvent), m_each(each), m_deadline(Clock::now() + total)
    {}

    // Whether to go on, for work that has had no need to wait.
    AudioError Check() const
    {
        if (m_cancelEvent && WaitForSingleObject(m_cancelEvent, 0) == WAIT_OBJECT_0)
            return AudioError::Cancelled;
        return Clock::now() < m_deadline ? AudioError::None : AudioError::TimedOut;
    }

    AudioError WaitFor(HANDLE event) const
    {
        const auto left = std::chrono::ceil<Duration>(m_deadline - Clock::now());
        const auto limit = static_cast<DWORD>(std::clamp(left, Duration::zero(), m_each).count());
        const HANDLE events[] = {event, m_cancelEvent};
        switch (WaitForMultipleObjects(m_cancelEvent ? 2 : 1, events, FALSE, limit))
        {
        case WAIT_OBJECT_0:
            return AudioError::None;
        case WAIT_TIMEOUT:
            return AudioError::TimedOut;
        default:
            return AudioError::Cancelled;
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    HANDLE m_cancelEvent;
    Duration m_each;
    Clock::time_point m_deadline;
};

} // namespace ovra::audio
