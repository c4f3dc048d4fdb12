/*
 * Checks who receives a message for each combination of destination, target and type. Every
 * address is tried on three sample components and the core, and the letters of those reached are
 * compared with the table.
 */
#include "Host/Routing.h"

#include "Framework/Messages/Action.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

using namespace component_type;
using namespace destination;

constexpr Identifier kList{L"list"};

// A letter for each receiver: the playlist, the visualisation, a component of no known type, and the core.
std::string ReceiversOf(const Address& address)
{
    const ComponentMessage message{address, Identifier{L"anything"}};
    std::string receivers;
    receivers += ReachesComponent(message, kList, kPlaylist) ? "P" : "";
    receivers += ReachesComponent(message, Identifier{L"lights"}, kVisualisation) ? "V" : "";
    receivers += ReachesComponent(message, Identifier{L"other"}, kDefault) ? "D" : "";
    // The quick check may say yes when no component is reached, but never no when one is.
    EXPECT_TRUE(receivers.empty() || MayReachComponents(message)) << "the components would be passed over";
    receivers += ReachesCore(message) ? "C" : "";
    return receivers;
}

TEST(Routing, FollowsDestinationTargetAndType)
{
    // A type narrows kUserComponents but not kEverybody, and the default type picks out nobody,
    // not even the component that has it. Target and type must both fit: the list asked for as a
    // visualisation gets nothing.
    const std::pair<Address, const char*> cases[] = {
        {{kEverybody}, "PVDC"},
        {{kEverybody, {}, kPlaylist}, "PVDC"},
        {{kEverybody, kList}, "P"},
        {{kEverybody, target::kCorePlayer}, "C"},
        {{kUserComponents}, "PVD"},
        {{kUserComponents, kList}, "P"},
        {{kUserComponents, {}, kPlaylist}, "P"},
        {{kUserComponents, {}, kDefault}, ""},
        {{kUserComponents, kList, kVisualisation}, ""},
        {{kComponentClass}, "PVD"},
        {{kEveryComponent, {}, kPlaylist}, "PVD"},
        {{kCore}, "C"},
        {{kCore, target::kCoreConfig}, "C"},
        {{kCore, kList}, ""},
        {{kCore, {}, kVisualisation}, "VC"},
        {{{}, {}, kPlaylist}, "P"},
        {{}, ""},
    };
    for (int row = 0; const auto& [address, receivers] : cases)
    {
        SCOPED_TRACE(row++);
        EXPECT_EQ(ReceiversOf(address), receivers);
    }
    // A message for the player can skip the components altogether.
    EXPECT_FALSE(MayReachComponents({kToPlayer, Identifier{L"gettime"}}));
}

} // namespace
} // namespace ovra::test
