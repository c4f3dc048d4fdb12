/*
 * Reads one quantity from the host and brings it to the range 0 to 1. ReadUnbounded picks the
 * message and does the scaling that a quantity needs, and ReadPlayerValue then removes signs, NaN
 * and anything above 1.
 */
#include "Skin/PlayerValue.h"

#include "Framework/Messages/PlayerMessages.h"

#include <cmath>

namespace ovra {
namespace {

float ReadBandLevel(const HostClient& host, PlayerValue band)
{
    namespace levels = msg::GetLevelBassMidTreble;
    // One message fetches all three levels, and a level that is not filled in stays 0.
    float bass = 0;
    float mid = 0;
    float treble = 0;
    host.Send(levels::kAction, levels::kBass(bass), levels::kMid(mid), levels::kTreble(treble));
    return band == PlayerValue::Bass ? bass : band == PlayerValue::Mid ? mid : treble;
}

float ReadPosition(const HostClient& host)
{
    const int time = host.Ask(msg::kGetTime);
    const int length = ReadTrackLength(host);
    // Divided as doubles, since a float cannot hold every millisecond count above 16,777,216. A
    // time of 45000 in a track of 180000 gives 0.25.
    return length > 0 ? static_cast<float>(static_cast<double>(time) / length) : 0;
}

float ReadUnbounded(const HostClient& host, PlayerValue value)
{
    switch (value)
    {
    case PlayerValue::LevelLeft:
        return host.Ask(msg::kGetLevelLeft);
    case PlayerValue::LevelRight:
        return host.Ask(msg::kGetLevelRight);
    case PlayerValue::Bass:
    case PlayerValue::Mid:
    case PlayerValue::Treble:
        return ReadBandLevel(host, value);
    case PlayerValue::Volume:
        return host.Ask(msg::kGetVolume);
    case PlayerValue::Balance:
        // Moves -1..1 to 0..1, so the middle, 0, becomes 0.5.
        return (host.Ask(msg::kGetBalance) + 1) / 2;
    case PlayerValue::Position:
        return ReadPosition(host);
    case PlayerValue::NetBuffer:
        return static_cast<float>(host.Ask(msg::kGetNetPctBuffered)) / 100;
    }
    return 0;
}

} // namespace

float ReadPlayerValue(const HostClient& host, PlayerValue value)
{
    const float magnitude = std::abs(ReadUnbounded(host, value));
    // NaN needs its own test, because std::min would return it unchanged.
    return std::isnan(magnitude) ? 0 : std::min(magnitude, 1.0f);
}

int ReadTrackLength(const HostClient& host)
{
    int length = 0;
    host.Send(msg::GetLength::kAction, msg::GetLength::kLength(length));
    return length;
}

} // namespace ovra
