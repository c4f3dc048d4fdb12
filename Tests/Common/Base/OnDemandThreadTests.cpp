#include "Base/OnDemandThread.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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

} // namespace
} // namespace ovra
