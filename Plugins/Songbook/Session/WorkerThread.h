// An on-demand worker for an owner that may go away while the work is stuck in a call that never returns, such as a
// read from a share that has stopped answering. The owner waits for it only until a deadline, once; a thread still
// working then is left to itself, and when its call returns at last it ends and frees its own record. The work must
// touch nothing that the owner frees: what it uses, it owns.
#pragma once

#include "Base/OnDemandThread.h"

#include <memory>

namespace ovra {

class WorkerThread
{
public:
    using Clock = OnDemandThread::Clock;

    // `work` does all that is waiting, or returns early when it is asked to stop, and at once when that was before
    // it began. Its calls never overlap.
    explicit WorkerThread(std::function<void(const std::stop_token&)> work);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Stops with the usual patience, unless it has been stopped already.
    ~WorkerThread();

    // Sees to it that a call of `work` begins after this one, unless the worker has been asked to stop.
    void Wake();

    // Asks the work to return, without waiting. An owner with several workers asks them all first, so that they
    // wind down together.
    void RequestStop();

    // Asks the work to return and waits for it until the deadline, and no more after that, not even at destruction.
    void Stop(Clock::time_point deadline);

private:
    struct Keeper;

    std::shared_ptr<Keeper> m_keeper;         // shared with the thread
    std::unique_ptr<OnDemandThread> m_thread; // none once it has been stopped
};

} // namespace ovra
