#include "Base/OnDemandThread.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace ovra {
namespace {

using namespace std::chrono_literals;

// Each wish comes just as the thread is finishing the one before, which is when it could be lost.
TEST(OnDemandThread, NoWishIsLostAndTheWorkNeverOverlaps)
{
    std::atomic<int> asked = 0;
    std::atomic<int> seen = 0;
    std::atomic<int> workers = 0;
    OnDemandThread thread{[&](const std::stop_token&) {
        EXPECT_EQ(++workers, 1);
        seen = asked.load();
        --workers;
    }};

    const auto deadline = std::chrono::steady_clock::now() + 3 * test::kPatience;
    while (asked < 300)
    {
        ++asked;
        thread.Wake();
        while (seen != asked)
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    }
}

// A worker stuck on a file that never answers holds up its owner only until the deadline, and ends by itself later,
// touching only what it owns.
TEST(OnDemandThread, AWorkerThatDoesNotEndIsLeftBehindAtTheDeadline)
{
    struct Shared
    {
        std::atomic<bool> released = false;
        std::atomic<bool> finished = false;
    };
    auto shared = std::make_shared<Shared>();
    std::atomic<bool> started = false;
    const auto before = std::chrono::steady_clock::now();
    {
        OnDemandThread thread{[shared, &started](const std::stop_token&) {
            started = true;
            while (!shared->released)
                std::this_thread::sleep_for(1ms);
            shared->finished = true;
        }};
        thread.Wake();
        ASSERT_TRUE(test::WaitUntil([&] { return started.load(); }));

        EXPECT_FALSE(thread.Stop(before + 300ms));
        const auto waited = std::chrono::steady_clock::now() - before;
        EXPECT_GE(waited, 300ms);
        EXPECT_LT(waited, OnDemandThread::kPatience);
        thread.Wake(); // no new work after a stop
    }
    // Its destruction waited no longer than the first deadline did.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_FALSE(shared->finished);
    shared->released = true;
    EXPECT_TRUE(test::WaitUntil([&] { return shared->finished.load(); }));
}

// Work that heeds the request to stop ends within the deadline, and a stopped thread starts no more of it.
TEST(OnDemandThread, StopEndsWorkThatHeedsItAndWakesNoMore)
{
    std::atomic<int> calls = 0;
    const auto work = [&](const std::stop_token& stop) {
        ++calls;
        while (!stop.stop_requested())
            std::this_thread::sleep_for(1ms);
    };
    OnDemandThread idle{work};
    EXPECT_TRUE(idle.Stop(std::chrono::steady_clock::now())); // nothing runs yet

    OnDemandThread busy{work};
    busy.Wake();
    ASSERT_TRUE(test::WaitUntil([&] { return calls == 1; }));
    EXPECT_TRUE(busy.Stop(std::chrono::steady_clock::now() + OnDemandThread::kPatience));
    busy.Wake();
    idle.Wake();
    test::PumpFor(100ms);
    EXPECT_EQ(calls, 1);
}

// Work that sleeps on a condition of its own is woken by the stop's notice. The notice comes outside the thread's lock:
// it may take a lock of the owner's that another thread holds while it wakes the thread, or wake the thread itself.
TEST(OnDemandThread, AStopWakesWorkThatSleepsOnItsOwnAndHoldsNoLockOfTheThreadMeanwhile)
{
    struct Shared
    {
        std::mutex lock;
        std::condition_variable changed;
        std::atomic<bool> sleeping = false;
        std::atomic<int> told = 0;
    };
    auto shared = std::make_shared<Shared>();
    std::unique_ptr<OnDemandThread> thread;
    thread = std::make_unique<OnDemandThread>(
        [shared](const std::stop_token& stop) {
            std::unique_lock guard{shared->lock};
            shared->sleeping = true;
            shared->changed.wait(guard, [&] { return stop.stop_requested(); });
        },
        [shared, &thread] {
            if (shared->told == 0)
                thread->Wake(); // needs the thread's lock
            const std::lock_guard guard{shared->lock};
            ++shared->told;
            shared->changed.notify_all();
        });
    thread->Wake();
    ASSERT_TRUE(test::WaitUntil([&] { return shared->sleeping.load(); }));

    std::atomic<bool> stopped = false;
    std::thread stopper{[&] { stopped = thread->Stop(std::chrono::steady_clock::now() + OnDemandThread::kPatience); }};
    const bool ended = test::WaitUntil([&] { return stopped.load(); });
    if (!ended)
    {
        stopper.detach(); // stuck for good: the test has failed
        thread.release();
        FAIL() << "the stop did not end";
    }
    stopper.join();
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace ovra
