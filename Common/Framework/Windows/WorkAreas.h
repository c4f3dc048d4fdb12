// The monitors as they are now, for a window whose place was saved in an earlier run.
#pragma once

#include "Base/ScreenPlace.h"
#include "Base/Win32.h"

#include <vector>

namespace ovra {

// Each attached monitor's work area: the screen without the taskbar and other bars docked to it.
std::vector<ScreenFrame> MonitorWorkAreas();

// The saved frame as it is to be shown on these monitors (see FitOntoWorkAreas).
ScreenFrame FitOntoMonitors(const ScreenFrame& saved);

} // namespace ovra
