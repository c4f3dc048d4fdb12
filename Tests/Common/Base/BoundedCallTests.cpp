#include "Base/BoundedCall.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ovra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a call that does not come back shares with the test, which may end first.
struct Gate
{
    std::atomic<bool> open = false;
    std::atomic<int> entered = 0;
    std::atomic<int> finished = 0;
};

auto Blocking(const std::shared_ptr<Gate>& gate, std::shared_ptr<std::string> made = nullptr)
{
    return [gate, made = std::move(made)] {
        ++gate->entered;
        while (!gate->open)
            std::this_thread::sleep_for(1ms);
        ++gate->finished;
        return made ? *made : std::string{"late"};
    };
}

TEST(BoundedCall, AnswersWhatTheCallReturns)
{
    EXPECT_EQ(CallBounded([] { return std::string{"tags"}; }, Clock::now() + 2s), "tags");
}

// The caller goes on at the deadline, or as soon as it is asked to stop; the call ends later by itself and frees
// what it holds.
TEST(BoundedCall, ACallThatDoesNotComeBackIsLeftAtTheDeadlineOrTheStop)
{
    const auto gate = std::make_shared<Gate>();
    auto held = std::make_shared<std::string>("held");
    const std::weak_ptr<std::string> watch = held;

    const auto before = Clock::now();
    EXPECT_FALSE(CallBounded(Blocking(gate, std::move(held)), before + 300ms));
    const auto waited = Clock::now() - before;
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 1500ms);

    std::stop_source stop;
    std::jthread stopper{[&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    }};
    const auto stopping = Clock::now();
    EXPECT_FALSE(CallBounded(Blocking(gate), stopping + 10s, stop.get_token()));
    EXPECT_LT(Clock::now() - stopping, 2s);

    gate->open = true;
    EXPECT_TRUE(test::WaitUntil([&] { return gate->finished == 2 && watch.expired(); }));
}

// A share that stalls for good costs a few threads, not one more for every later call.
TEST(BoundedCall, OnceTheCapIsReachedByStuckCallsNoneStartsUntilOneComesBack)
{
    const auto gate = std::make_shared<Gate>();
    const int cap = BoundedCall<std::string>::kMaxRunning;
    for (int i = 0; i < cap; ++i)
        EXPECT_FALSE(CallBounded(Blocking(gate), Clock::now() + 10ms));
    ASSERT_TRUE(test::WaitUntil([&] { return gate->entered == cap; }));

    const auto before = Clock::now();
    EXPECT_FALSE(CallBounded([] { return std::string{"quick"}; }, before + 10s));
    EXPECT_LT(Clock::now() - before, 1s);
    EXPECT_EQ(gate->entered, cap);

    gate->open = true;
    ASSERT_TRUE(test::WaitUntil([&] { return gate->finished == cap; }));
    EXPECT_TRUE(test::WaitUntil([] { return CallBounded([] { return 1; }, Clock::now() + 2s) == 1; }));
}

} // namespace
} // namespace ovra
