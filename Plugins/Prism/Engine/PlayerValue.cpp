/*
 * Links controls to quantities of the player and reads those quantities from the host.
 * ValueShownBy finds the quantity in a table, and ReadPlayerValue turns it into a question to the
 * host and scales the answer. Nothing is cached, so each read asks again.
 */
#include "Prism/Engine/PlayerValue.h"

#include "Prism/PlayerWords.h"

#include <cmath>

namespace ovra::v4 {
namespace {

constexpr std::pair<ControlId, PlayerValue> kShownValues[] = {
    {ControlId::Volume, PlayerValue::Volume},
    {ControlId::Balance, PlayerValue::Balance},
    {ControlId::Progress, PlayerValue::Position},
    {ControlId::LeftMeter, PlayerValue::LevelLeft},
    {ControlId::RightMeter, PlayerValue::LevelRight},
    {ControlId::BassMeter, PlayerValue::Bass},
    {ControlId::MidMeter, PlayerValue::Mid},
    {ControlId::TrebleMeter, PlayerValue::Treble},
    {ControlId::NetBuffer, PlayerValue::NetBuffer},
    {ControlId::TransLeft, PlayerValue::LevelLeft},
    {ControlId::TransRight, PlayerValue::LevelRight},
    {ControlId::TransBass, PlayerValue::Bass},
    {ControlId::TransMid, PlayerValue::Mid},
    {ControlId::TransTreble, PlayerValue::Treble},
    {ControlId::TransNetBuffer, PlayerValue::NetBuffer},
};

// One message fetches all three bands, and the index is the distance from Bass: Mid is 10 and Bass
// 9, which gives levels[1]. Bass, Mid and Treble must therefore stay consecutive and in the order
// of the array. A band that the host does not fill in reads as 0.
float ReadBand(OvraCoreBase& host, PlayerValue band)
{
    using namespace word::BandLevels;
    float levels[3]{};
    host.Send(kGet, kBass(levels[0]), kMid(levels[1]), kTreble(levels[2]));
    return levels[static_cast<int>(band) - static_cast<int>(PlayerValue::Bass)];
}

float ReadPosition(OvraCoreBase& host)
{
    const int time = host.Ask(word::kGetTime);
    // The test keeps a length of 0 out of the division, and the casts keep the fraction: time 30
    // of length 120 gives 0.25, where integers would give 0.
    if (const int length = host.Ask(word::kGetLength); length > 0)
        return static_cast<float>(time) / static_cast<float>(length);
    return time > 0 ? INFINITY : NAN;
}

} // namespace

std::optional<PlayerValue> ValueShownBy(ControlId control)
{
    for (const auto& [shownBy, value] : kShownValues)
    {
        if (shownBy == control)
            return value;
    }
    return std::nullopt;
}

float ReadPlayerValue(OvraCoreBase& host, PlayerValue value)
{
    switch (value)
    {
    case PlayerValue::LevelLeft:
        return host.Ask(word::kGetLevelLeft);
    case PlayerValue::LevelRight:
        return host.Ask(word::kGetLevelRight);
    case PlayerValue::NetBuffer:
        return static_cast<float>(host.Ask(word::kGetNetPctBuffered)) / 100;
    case PlayerValue::Volume:
        return host.Ask(word::kGetVolume);
    case PlayerValue::Position:
        return ReadPosition(host);
    case PlayerValue::Balance:
        // Moves the range from -1 to 1 onto 0 to 1: a balance of -1 becomes 0, and 1 stays 1.
        return (host.Ask(word::kGetBalance) + 1) / 2;
    // Every value without a case lands here, and ReadBand's index fits only the three bands. A new
    // quantity needs its own case.
    default:
        return ReadBand(host, value);
    }
}

} // namespace ovra::v4
