// A worker that exists only while there is work for it, so that a queue which is nearly always empty costs no stack.
//
// A file on a share that has stopped answering can hold a thread inside the system for good, and nothing can cancel
// that. So the owner waits for its worker only until a deadline, then leaves it to end by itself. Such a thread keeps
// its module loaded until it ends, and its work must touch nothing that the owner frees: what `work` uses, it owns
// (by value or by a shared pointer) and may outlive the owner.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace ovra {

class OnDemandThread
{
public:
    using Clock = std::chrono::steady_clock;

    // How long an owner that goes away waits for its workers, all of them together.
    static constexpr std::chrono::milliseconds kPatience{2000};

    // `work` does all that is waiting, or returns early when it is asked to stop. Its calls never overlap.
    explicit OnDemandThread(std::function<void(const std::stop_token&)> work);
    // `stopping` is called once a stop has been asked for, on the thread that asks, holding none of this thread's
    // locks: work that sleeps on a condition of its own is woken by it. (A callback on the stop token would do the
    // same, but its end can hang for good in this compiler's library.)
    OnDemandThread(std::function<void(const std::stop_token&)> work, std::function<void()> stopping);
    OnDemandThread(const OnDemandThread&) = delete;
    OnDemandThread& operator=(const OnDemandThread&) = delete;

    // Stops with the usual patience, unless an earlier stop has set a deadline already.
    ~OnDemandThread();

    // Sees to it that a call of `work` begins after this one. It does not wait for any. After a stop it does nothing.
    void Wake();

    // Asks the work to return, and starts no more of it; it does not wait. An owner with several workers asks them
    // all first, so that they wind down together.
    void RequestStop();

    // Asks the work to return and waits for the thread until the deadline, or the deadline of an earlier stop if that
    // is sooner. Whether it has ended: one that has not is left behind.
    bool Stop(Clock::time_point deadline);

private:
    struct Control;

    std::shared_ptr<Control> m_control; // shared with the thread, which may outlive this
};

} // namespace ovra
