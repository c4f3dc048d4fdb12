// A worker that exists only while there is work for it, so that a queue which is nearly always empty costs no stack.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

namespace ovra {

class OnDemandThread
{
public:
    // `work` does all that is waiting, or returns early when it is asked to stop. Its calls never overlap.
    explicit OnDemandThread(std::function<void(const std::stop_token&)> work) : m_work(std::move(work)) {}

    // Sees to it that a call of `work` begins after this one. It does not wait for any.
    void Wake();

private:
    bool TakeWish();

    const std::function<void(const std::stop_token&)> m_work;

    std::mutex m_lock;
    bool m_wished = false;
    bool m_running = false;
    std::jthread m_thread; // last, so that it is stopped and joined first
};

} // namespace ovra
