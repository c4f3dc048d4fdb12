#include "Framework/Messages/PlayerMessages.h"

#include <gtest/gtest.h>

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
    ComponentMessage message{kToPlayer, msg::kSetTime, msg::kGetTime.value(signedTime), msg::kSetTime.value(first),
                             msg::kSetTime.value(second)};

    EXPECT_EQ(message.FindParameter(msg::kSetTime.value), &first);
    EXPECT_EQ(message.FindParameter(Parameter<long>{L"time"}), nullptr);

    message.ClearParameters();
    EXPECT_EQ(message.GetParameter(msg::kSetTime.value, 9), 9u);
    EXPECT_EQ(message.action, msg::kSetTime);
}

TEST(FixedString, TextIsCutAtTheCapacityOrAtANul)
{
    const std::wstring tooLong(300, L'x');
    PathText text{tooLong};
    text.Append(L"more");
    EXPECT_EQ(text.c_str(), tooLong.substr(0, 260));

    text.Format(L"%ls", tooLong.c_str());
    EXPECT_EQ(text.View().size(), 259u);

    text.Assign({L"short\0rest", 10});
    EXPECT_TRUE(text.Equals(L"short"));
}

} // namespace
} // namespace ovra
