// The small menus behind a skin's stop and repeat buttons. Each is shown at a point of the screen and carries out the
// choice.
#pragma once

#include "Framework/Messages/OvraCoreBase.h"

namespace ovra {

void ShowStopMenu(OvraCoreBase& core, HWND owner, POINT position);
void ShowRepeatMenu(OvraCoreBase& core, HWND owner, POINT position);

} // namespace ovra
