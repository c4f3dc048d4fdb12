// Who receives a message, judged from its header alone.
#pragma once

#include "Framework/Messages/ComponentMessage.h"

namespace ovra {

bool ReachesComponent(const ComponentMessage& message, Identifier identifier, Identifier type);
bool ReachesCore(const ComponentMessage& message);

} // namespace ovra
