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

// Each volume whose paths hang, though the volume answers, holds a few calls, one more each time the last hangs, and
// no more until one comes back; the paths that answer still have calls of their own.
TEST(BoundedCall, VolumesWhosePathsHangHoldAFewCallsEachAndLeaveALocalPathItsCalls)
{
    const auto gate = std::make_shared<Gate>();
    const int holding = BoundedCall<std::string>::kMaxStuckOfAFolder; // all its paths are of one folder
    constexpr int kVolumes = 2;
    for (int volume = 0; volume < kVolumes; ++volume)
    {
        const std::wstring share = L"\\\\dead" + std::to_wstring(volume) + L"\\share\\";
        for (int i = 0; i < holding; ++i)
        {
            // Asked again, as a worker that was turned away does, until it is asked. Once the first hangs, each
            // tries the volume, and is waited for briefly.
            const std::wstring path = share + std::to_wstring(i);
            const int entered = gate->entered;
            Clock::duration waited{};
            EXPECT_TRUE(test::WaitUntil([&] {
                const auto asked = Clock::now();
                EXPECT_FALSE(CallBounded(L"read", path, Blocking(gate), asked + (i == 0 ? 10ms : 10s)));
                waited = Clock::now() - asked;
                return gate->entered > entered;
            })) << path;
            EXPECT_LT(waited, 1s) << path;
        }
        const BoundedCall<std::string> refused{L"read", share + L"more", Blocking(gate)};
        EXPECT_FALSE(refused.IsStarted());
    }
    EXPECT_EQ(gate->entered, kVolumes * holding);

    EXPECT_EQ(CallBounded(
                  L"read", L"C:\\local", [] { return std::string{"near"}; }, Clock::now() + 2s),
              "near");
    gate->open = true;
    EXPECT_TRUE(test::WaitUntil([&] { return gate->finished == gate->entered; }));
}

// A volume that stops answering holds its calls alone: the others keep theirs, another share of the same server
// among them, and it is asked again once it answers.
TEST(BoundedCall, QuestionsAreSharedOutByVolume)
{
    const auto gate = std::make_shared<Gate>();
    EXPECT_FALSE(CallBounded(L"read", L"\\\\dead\\share\\0", Blocking(gate), Clock::now() + 10ms));
    ASSERT_TRUE(test::WaitUntil([&] { return gate->entered == 1; }));

    EXPECT_EQ(CallBounded(
                  L"read", L"C:\\local", [] { return std::string{"near"}; }, Clock::now() + 2s),
              "near");
    EXPECT_EQ(CallBounded(
                  L"read", L"\\\\dead\\other", [] { return std::string{"other"}; }, Clock::now() + 2s),
              "other");

    gate->open = true;
    ASSERT_TRUE(test::WaitUntil([&] { return gate->finished == 1; }));
    EXPECT_TRUE(test::WaitUntil([] {
        return CallBounded(
                   L"read", L"\\\\dead\\share\\0", [] { return 1; }, Clock::now() + 2s) == 1;
    }));
}

// The same question about the same path, asked while it is out, waits for that one and holds no call of its own; once
// it has come back, the question is asked anew. Ending the call that came back, which may take a while, does not
// free the place of one asked after it.
TEST(BoundedCall, AQuestionThatIsOutIsJoinedAndAskedAnewOnceItHasComeBack)
{
    struct Slow
    {
        std::shared_ptr<Gate> ended; // opened when the call that came back may be freed
        ~Slow()
        {
            while (ended && !ended->open)
                std::this_thread::sleep_for(1ms);
        }
    };
    const auto gate = std::make_shared<Gate>();
    const auto ended = std::make_shared<Gate>();
    const auto asked = std::make_shared<std::atomic<int>>(0);
    const auto ask = [&](std::shared_ptr<Gate> held, std::shared_ptr<Gate> slowEnd) {
        return [held, asked, slow = std::make_shared<Slow>(std::move(slowEnd))] {
            ++*asked;
            while (held && !held->open)
                std::this_thread::sleep_for(1ms);
            return asked->load();
        };
    };

    BoundedCall<int> first{L"read", L"C:\\x", ask(gate, ended)};
    BoundedCall<int> joined{L"read", L"c:\\X", ask(nullptr, nullptr)};
    EXPECT_FALSE(joined.Wait(Clock::now() + 50ms));
    gate->open = true;
    EXPECT_EQ(first.Wait(Clock::now() + 2s), 1);
    EXPECT_EQ(joined.Wait(Clock::now() + 2s), 1);
    EXPECT_EQ(joined.Wait(Clock::now()), 1);

    const auto second = std::make_shared<Gate>();
    BoundedCall<int> again{L"read", L"C:\\x", ask(second, nullptr)};
    ASSERT_TRUE(test::WaitUntil([&] { return *asked == 2; }));
    ended->open = true; // the first call is freed now, while the second is out
    std::this_thread::sleep_for(50ms);
    BoundedCall<int> third{L"read", L"C:\\x", ask(nullptr, nullptr)};
    second->open = true;
    EXPECT_EQ(third.Wait(Clock::now() + 2s), 2);
    EXPECT_EQ(*asked, 2);
}

// A listing made for one scan leaves out what that scan has entered already, so another scan's answer is no answer
// to it, while the same scan's question is joined as any other.
TEST(BoundedCall, AQuestionMadeForOneAskerIsJoinedByThatAskerAlone)
{
    const auto gate = std::make_shared<Gate>();
    const int firstScan = 0;
    const int otherScan = 0;
    const std::wstring folder = L"C:\\music";
    BoundedCall<std::string> first{L"list", folder, &firstScan, Blocking(gate)};
    BoundedCall<std::string> same{L"list", folder, &firstScan, [] { return std::string{"own"}; }};
    BoundedCall<std::string> other{L"list", folder, &otherScan, [] { return std::string{"own"}; }};
    BoundedCall<std::string> anyone{L"list", folder, [] { return std::string{"own"}; }};
    EXPECT_EQ(other.Wait(Clock::now() + 2s), "own");
    EXPECT_EQ(anyone.Wait(Clock::now() + 2s), "own");

    gate->open = true;
    EXPECT_EQ(first.Wait(Clock::now() + 2s), "late");
    EXPECT_EQ(same.Wait(Clock::now() + 2s), "late");
}

} // namespace
} // namespace ovra
