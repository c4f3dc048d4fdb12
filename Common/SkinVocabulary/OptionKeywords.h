// Reads the option keywords of a layer's name into its object's flags.
#pragma once

#include "Skin/Objects/GUIObject.h"

namespace ovra {

void AddOptionFlags(GUIObject& object);

} // namespace ovra
