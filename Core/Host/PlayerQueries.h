// The messages that only ask the player something. They change nothing, so any thread may send them.
#pragma once

#include "Framework/Messages/ComponentMessage.h"
#include "Player/OvraPlayer.h"

namespace ovra {

// False when the message is none of them.
bool AnswerPlayerQuery(const OvraPlayer& player, const ComponentMessage& message);

// In milliseconds; 0 when it is not known.
unsigned LengthOfLoadedFile(const OvraPlayer& player);

} // namespace ovra
