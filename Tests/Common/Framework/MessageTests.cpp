/*
 * Pins identifier hashes at compile time, then checks how a message finds its parameters, whether
 * messages built on several threads stay apart, and where a fixed-capacity string cuts its text.
 */
#include "Framework/Messages/PlayerMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <ranges>
#include <thread>
#include <vector>

namespace ovra {
namespace {

// Users' settings hold such numbers.
static_assert(HashIdentifier(L"core") == 13171 && HashIdentifier(L"Core") == 12179);
static_assert(HashIdentifier(L"allcompandcore") == 45753 && HashIdentifier(L"") == 0);

TEST(Message, TheFirstParameterWithKeyAndTypeIsFound)
{
    int signedTime = 1;
    unsigned first = 2;
    unsigned second = 3;
    // The lookup passes over the int and returns the address of the first unsigned, so a parameter
    // refers to the caller's variable, not to a copy.
    ComponentMessage message{kToPlayer, msg::kSetTime, msg::kGetTime.value(signedTime), msg::kSetTime.value(first),
                             msg::kSetTime.value(second)};

    EXPECT_EQ(message.FindParameter(msg::kSetTime.value), &first);
    EXPECT_EQ(message.FindParameter(Parameter<long>{L"time"}), nullptr);

    message.ClearParameters();
    // With no parameters left the caller's default comes back.
    EXPECT_EQ(message.GetParameter(msg::kSetTime.value, 9), 9u);
    EXPECT_EQ(message.action, msg::kSetTime);
}

// Their memory is shared out by each module, so two messages must never get the same.
TEST(Message, MessagesBuiltAtOnceOnSeveralThreadsKeepTheirOwnParameters)
{
    std::atomic<int> mixedUp = 0;
    const auto send = [&](int thread) {
        for (int round = 0; round < 2000; ++round)
        {
            std::array<int, 10> values{};
            auto time = static_cast<unsigned>(round);
            ComponentMessage message{kToPlayer, msg::kSetVolume};
            // Between one and ten values, by round, so that messages alive together differ in
            // size.
            for (int& value : values | std::views::take(1 + round % values.size()))
                message.AddParameter(Parameter<int>{L"value"}(value = thread * 10000 + round));
            message.AddParameter(msg::kSetTime.value(time));
            // Rounds stay below 10000, so no two threads share a number: thread 2 stores 20005 in
            // round 5.
            if (message.GetParameter(Parameter<int>{L"value"}, -1) != thread * 10000 + round ||
                message.GetParameter(msg::kSetTime.value, 0u) != time)
                ++mixedUp;
        }
    };
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back(send, thread);
    // Destroying a jthread joins it, so the count is final when it is read.
    threads.clear();
    EXPECT_EQ(mixedUp, 0);
}

TEST(FixedString, TextIsCutAtTheCapacityOrAtANul)
{
    const std::wstring tooLong(300, L'x');
    PathText text{tooLong};
    text.Append(L"more");
    EXPECT_EQ(text.c_str(), tooLong.substr(0, 260));

    text.Format(L"%ls", tooLong.c_str());
    // Formatting keeps one character fewer than the 260 that construction keeps.
    EXPECT_EQ(text.View().size(), 259u);

    text.Assign({L"short\0rest", 10});
    EXPECT_TRUE(text.Equals(L"short"));
}

} // namespace
} // namespace ovra
