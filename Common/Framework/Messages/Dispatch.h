// Dispatch as a table from action to a member function:
//
//     static constexpr Route<Mixer> kRoutes[] = {{msg::kPlay, &Mixer::OnPlay}, {msg::kStop, &Mixer::OnStop}};
//     static_assert(HasDistinctActions(kRoutes));
//     Dispatch(*this, kRoutes, message);
#pragma once

#include "Framework/Messages/ComponentMessage.h"

#include <algorithm>
#include <cstddef>
#include <ranges>

namespace ovra {

template <typename Receiver>
struct Route
{
    Identifier action;
    void (Receiver::*handle)(const ComponentMessage&);
};

// Two words can share a hash; then the second route would never be taken. Tables that are asked in turn are checked
// together, since the first that knows an action hides it from the others.
template <typename... Tables>
constexpr bool HasDistinctActions(const Tables&... tables)
{
    const auto timesListed = [&](Identifier action) {
        return (std::ranges::count(tables, action, &std::ranges::range_value_t<Tables>::action) + ...);
    };
    return (std::ranges::all_of(tables, [&](const auto& entry) { return timesListed(entry.action) == 1; }) && ...);
}

// False when the table has no route for the action.
template <typename Receiver, std::size_t N>
bool Dispatch(Receiver& receiver, const Route<Receiver> (&routes)[N], const ComponentMessage& message)
{
    for (const Route<Receiver>& route : routes)
    {
        if (route.action == message.action)
        {
            (receiver.*route.handle)(message);
            return true;
        }
    }
    return false;
}

} // namespace ovra
