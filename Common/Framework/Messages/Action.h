// How an action is declared: once, with its word, its usual receivers and its typed parameters. The declarations
// themselves are in the *Messages.h files beside this one, in namespace msg.
#pragma once

#include "Framework/Messages/ComponentMessage.h"

namespace ovra {

struct Action : Identifier
{
    constexpr Action(std::wstring_view word, Address usualAddress) : Identifier(word), address(usualAddress) {}

    Address address;
};

// An action with a single parameter, in or out.
template <typename T>
struct ValueAction : Action
{
    constexpr ValueAction(std::wstring_view word, Address usualAddress, std::wstring_view key = L"value")
        : Action(word, usualAddress), value(key)
    {}

    Parameter<T> value;
};

namespace destination {
inline constexpr Identifier kCore{L"core"};
inline constexpr Identifier kEverybody{L"allcompandcore"};
inline constexpr Identifier kUserComponents{L"all-usercomponents"}; // of the message's type, when it has one
inline constexpr Identifier kComponentClass{L"visualisation-component"};
inline constexpr Identifier kEveryComponent{41853u};
} // namespace destination

namespace target {
inline constexpr Identifier kCorePlayer{L"core-player"};
inline constexpr Identifier kCoreConfig{L"core-config"};
} // namespace target

namespace component_type {
inline constexpr Identifier kDefault{L"default"};
inline constexpr Identifier kPlaylist{L"playlist"};
inline constexpr Identifier kLibrary{L"library"};
inline constexpr Identifier kVisualisation{L"visualisation"};
inline constexpr Identifier kInterface{L"interface"};
} // namespace component_type

inline constexpr Address kToPlayer{destination::kCore, target::kCorePlayer};
inline constexpr Address kToConfig{destination::kCore, target::kCoreConfig};
inline constexpr Address kToComponents{destination::kUserComponents};
inline constexpr Address kToEverybody{destination::kEverybody};
inline constexpr Address kDirect{}; // handed straight to one component, not routed

constexpr Address ToComponentType(Identifier type)
{
    return {.type = type};
}

} // namespace ovra
