// Where in a track the next one is asked for, and where it takes over.
#pragma once

#include <optional>

namespace ovra {

struct HandOverPoints
{
    unsigned prefetch; // milliseconds from the start
    unsigned handOver;

    bool operator==(const HandOverPoints&) const = default;
};

// A track under two seconds has no such points: it simply plays to its end.
constexpr std::optional<HandOverPoints> PlanHandOver(unsigned length, bool crossfade, unsigned crossfadeTime)
{
    constexpr unsigned kShortLead = 2000;
    constexpr unsigned kPlainLead = 5000;
    constexpr unsigned kPlainOverlap = 100;

    if (length < kShortLead)
        return std::nullopt;
    const unsigned lead = crossfade ? crossfadeTime + kShortLead : kPlainLead;
    if (length < lead)
        return HandOverPoints{length - kShortLead, length - kPlainOverlap};
    return HandOverPoints{length - lead, length - (crossfade ? crossfadeTime : kPlainOverlap)};
}

} // namespace ovra
