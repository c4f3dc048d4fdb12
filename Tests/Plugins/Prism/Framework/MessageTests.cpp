/*
 * Checks how a message is matched by its action and how its parameters are found and replaced. A
 * parameter holds a pointer to the sender's variable, so the variable must live as long as the
 * message is used, and an answer comes back through it.
 */
#include "Prism/Framework/ComponentMessage.h"

#include <gtest/gtest.h>

namespace ovra::v4::test {
namespace {

constexpr Action kShow{"show"};
constexpr Parameter<int> kCountAsInt{"count"};
constexpr Parameter<bool> kCountAsBool{"count"};

TEST(Messages, MatchTheirActionByteForByte)
{
    // A message without an action matches nothing, and asking is allowed.
    const ComponentMessage none{Action{nullptr}};
    EXPECT_FALSE(none.IsAction(kShow));

    for (const char* other : {"showoptions", "Show", "sho", ""})
        EXPECT_FALSE(ComponentMessage{Action{other}}.IsAction(kShow)) << other;
    EXPECT_TRUE(ComponentMessage{Action{"show"}}.IsAction(kShow));
}

TEST(Messages, FindAParameterByKeyAndExactType)
{
    int number = 3;
    bool flag = true;
    // Both parameters have the key "count", so the type alone tells them apart.
    const ComponentMessage message{kShow, kCountAsInt(number), kCountAsBool(flag)};

    EXPECT_EQ(message.FindParameter(kCountAsBool), &flag);
    EXPECT_EQ(message.FindParameter(kCountAsInt), &number);
    EXPECT_EQ(message.FindParameter(Parameter<unsigned>{"count"}), nullptr);
    EXPECT_EQ(message.FindParameter(Parameter<int>{"Count"}), nullptr);

    // A receiver writes through the parameter into the sender's variable.
    *message.FindParameter(kCountAsInt) = 7;
    EXPECT_EQ(number, 7);
}

TEST(Messages, CanBeSentAgainWithOtherParameters)
{
    int first = 1;
    int second = 2;
    ComponentMessage message{kShow, kCountAsInt(first)};
    // Clearing takes the parameters but leaves the action, so the same message can be filled
    // again.
    message.ClearParameters();
    EXPECT_TRUE(message.parameters.empty());
    EXPECT_EQ(message.FindParameter(kCountAsInt), nullptr);
    EXPECT_TRUE(message.IsAction(kShow));

    message.action = "hide";
    message.AddParameter(kCountAsInt(second));
    EXPECT_EQ(message.FindParameter(kCountAsInt), &second);
    EXPECT_TRUE(message.IsAction(Action{"hide"}));
}

} // namespace
} // namespace ovra::v4::test
