// The quantities of the player that a skin can show by a slider, an animation or an opacity.
#pragma once

#include "Framework/Messages/HostClient.h"

namespace ovra {

enum class PlayerValue
{
    LevelLeft,
    LevelRight,
    Bass,
    Mid,
    Treble,
    Volume,
    Balance,
    Position,
    NetBuffer,
};

// Asks the core, and scales the answer to 0..1. Without an answer the balance is in the middle and the rest is 0.
float ReadPlayerValue(const HostClient& host, PlayerValue value);

// The length of the loaded track in milliseconds; not above 0 when it has none.
int ReadTrackLength(const HostClient& host);

} // namespace ovra
