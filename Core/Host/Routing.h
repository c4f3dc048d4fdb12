// Who receives a message, judged from its header alone.
#pragma once

#include "Framework/Messages/ComponentMessage.h"

namespace ovra {

bool ReachesComponent(const ComponentMessage& message, Identifier identifier, Identifier type);
bool ReachesCore(const ComponentMessage& message);

// False when no component can be reached, whatever its identifier and type: the player's questions are most messages.
bool MayReachComponents(const ComponentMessage& message);

} // namespace ovra
