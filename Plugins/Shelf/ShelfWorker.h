// A thread of Shelf's that can be left behind. A file on a share that has stopped answering can hold it inside the
// system for good, so the window waits for all of its workers together, until one deadline. A worker that outlasts
// it is never waited for again: its thread object is kept for the rest of the run, since destroying it would wait
// once more.
#pragma once

#include "Base/OnDemandThread.h"

#include <memory>

namespace ovra {

class ShelfWorker
{
public:
    using Clock = OnDemandThread::Clock;

    // What `work` uses, it owns: it may outlive the worker.
    explicit ShelfWorker(std::function<void(const std::stop_token&)> work)
        : m_thread(std::make_unique<OnDemandThread>(std::move(work)))
    {}
    ShelfWorker(const ShelfWorker&) = delete;
    ShelfWorker& operator=(const ShelfWorker&) = delete;
    ~ShelfWorker() { Stop(Clock::now() + OnDemandThread::kPatience); }

    void Wake() const
    {
        if (m_thread)
            m_thread->Wake();
    }

    // Asks the work to return, without waiting.
    void RequestStop() const
    {
        if (m_thread)
            m_thread->RequestStop();
    }

    // Whether the thread has ended by the deadline. One that has not is left behind.
    bool Stop(Clock::time_point deadline)
    {
        if (!m_thread)
            return false;
        if (m_thread->Stop(deadline))
            return true;
        static_cast<void>(m_thread.release()); // kept for good: it holds only a share of the work
        return false;
    }

private:
    std::unique_ptr<OnDemandThread> m_thread; // null once left behind
};

} // namespace ovra
