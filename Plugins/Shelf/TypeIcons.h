// The small icons of file types and drives. The shell is asked for them in the background, since its first answer takes
// a tenth of a second or more.
#pragma once

#include "Base/OnDemandThread.h"
#include "Base/Win32.h"
#include "Shelf/LibraryEntry.h"

namespace ovra {

class TypeIcons
{
public:
    TypeIcons();

    // Null until the icon has arrived, and when the shell has none.
    HICON Find(const LibraryEntry& entry);

    // Whether any has arrived since the last call.
    bool TakeArrived();

    // Once stopped, no icon arrives any more. A question that the shell does not answer is left behind at the deadline.
    void RequestStop() { m_thread.RequestStop(); }
    bool Stop(OnDemandThread::Clock::time_point deadline) { return m_thread.Stop(deadline); }

private:
    struct State;

    std::shared_ptr<State> m_state; // shared with the thread, which may outlive this
    OnDemandThread m_thread;        // last, so that it is joined first
};

} // namespace ovra
