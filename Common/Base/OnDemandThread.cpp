#include "Base/OnDemandThread.h"

#include <utility>

namespace ovra {

void OnDemandThread::Wake()
{
    const std::lock_guard lock{m_lock};
    m_wished = true;
    if (std::exchange(m_running, true))
        return;

    // This joins the previous thread, which has nothing left to do but end.
    m_thread = std::jthread{[this](const std::stop_token& stop) {
        while (!stop.stop_requested() && TakeWish())
            m_work(stop);
    }};
}

bool OnDemandThread::TakeWish()
{
    const std::lock_guard lock{m_lock};
    return m_running = std::exchange(m_wished, false);
}

} // namespace ovra
