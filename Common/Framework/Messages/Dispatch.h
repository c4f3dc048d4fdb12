// Dispatch as a table from action to a member function:
//
//     static constexpr Route<Mixer> kRoutes[] = {{msg::kPlay, &Mixer::OnPlay}, {msg::kStop, &Mixer::OnStop}};
//     static_assert(HasDistinctActions(kRoutes));
//     Dispatch(*this, kRoutes, message);
#pragma once

#include "Framework/Messages/ComponentMessage.h"

#include <cstddef>

namespace ovra {

template <typename Receiver>
struct Route
{
    Identifier action;
    void (Receiver::*handle)(const ComponentMessage&);
};

// Two words can share a hash; then the second route would never be taken.
template <typename Entry, std::size_t N>
constexpr bool HasDistinctActions(const Entry (&routes)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (routes[i].action == routes[j].action)
                return false;
    return true;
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
