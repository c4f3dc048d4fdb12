// The "action_" options: what a click does to the objects whose ids the clicked one lists in "modify(a,b)".
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"

namespace ovra::v4 {

// True when the click has had a use, a mere showing or hiding apart.
bool RunClickActions(PrismGUIObject& source);

} // namespace ovra::v4
