// The quantities of the player that a skin can show by a slider, an animation or an opacity.
#pragma once

#include "Prism/Engine/Vocabulary.h"
#include "Prism/Framework/OvraCoreBase.h"

namespace ovra::v4 {

// The numbers are those of "animtype".
enum class PlayerValue
{
    LevelLeft = 3,
    LevelRight,
    NetBuffer,
    Volume,
    Position,
    Balance,
    Bass,
    Mid,
    Treble,
};

// What a slider or a "trans_" layer follows; nothing for any other control.
std::optional<PlayerValue> ValueShownBy(ControlId control);

// Scaled so that 0 to 1 is the usual range, but not limited to it. In a track without a length, the position is
// infinite once time has passed, and before that not a number.
float ReadPlayerValue(OvraCoreBase& host, PlayerValue value);

} // namespace ovra::v4
