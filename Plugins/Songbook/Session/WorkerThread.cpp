#include "Songbook/Session/WorkerThread.h"

#include <mutex>
#include <utility>

namespace ovra {

// Whether a call of the work is under way, and the record of a thread that its owner has left.
struct WorkerThread::Keeper
{
    void Begin()
    {
        const std::lock_guard lock{mutex};
        working = true;
    }

    // The record, when this thread is the last to need it.
    std::unique_ptr<OnDemandThread> End()
    {
        const std::lock_guard lock{mutex};
        working = false;
        return std::move(leftBehind);
    }

    std::mutex mutex;
    bool working = false;
    std::unique_ptr<OnDemandThread> leftBehind;
};

WorkerThread::WorkerThread(std::function<void(const std::stop_token&)> work) : m_keeper(std::make_shared<Keeper>())
{
    m_thread =
        std::make_unique<OnDemandThread>([keeper = m_keeper, work = std::move(work)](const std::stop_token& stop) {
            keeper->Begin();
            work(stop);
            // Freeing the record waits for this very thread until the record's patience is over. It delays only the
            // end of a thread that nobody waits for any more.
            const std::unique_ptr<OnDemandThread> own = keeper->End();
        });
}

WorkerThread::~WorkerThread()
{
    Stop(Clock::now() + OnDemandThread::kPatience);
}

void WorkerThread::Wake()
{
    if (m_thread)
        m_thread->Wake();
}

void WorkerThread::RequestStop()
{
    if (m_thread)
        m_thread->RequestStop();
}

void WorkerThread::Stop(Clock::time_point deadline)
{
    if (!m_thread || m_thread->Stop(deadline))
    {
        m_thread.reset();
        return;
    }

    // A thread between two calls has nothing more to do, since no call begins after a stop, and its record is
    // freed at once. One that is working keeps it.
    std::unique_ptr<OnDemandThread> ending;
    {
        const std::lock_guard lock{m_keeper->mutex};
        (m_keeper->working ? m_keeper->leftBehind : ending) = std::move(m_thread);
    }
}

} // namespace ovra
