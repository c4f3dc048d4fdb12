#include "Base/OnDemandThread.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace ovra {
namespace {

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

} // namespace
} // namespace ovra
