// The messages that a skin's buttons send.
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"

namespace ovra::v4 {

// `keys` are MK_ flags. False for a button without a command.
bool SendButtonCommand(const PrismGUIObject& button, UINT keys);

// Asks for the skin that an object's option names; false when it names none.
bool RequestSkinNamedBy(const PrismGUIObject& object, std::wstring_view option);

} // namespace ovra::v4
