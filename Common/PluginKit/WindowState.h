// A component's main window as the "Window." settings keep it between runs.
#pragma once

#include "Framework/Windows/OvraWindow.h"
#include "PluginKit/ComponentConfig.h"

namespace ovra {

struct WindowState
{
    // The numbers are stored.
    enum class Mode
    {
        Normal = 0,
        Minimised = 1,
        Maximised = 2
    };

    RECT frame{}; // screen coordinates, when neither minimised nor maximised
    Mode mode = Mode::Normal;
    bool visible = false;
    bool positionStored = false;
};

// What the settings leave open is taken from `frame`. A place on no monitor comes onto the nearest one, and a size
// is cut to that monitor's work area.
WindowState ReadWindowState(const ComponentConfig& config, const RECT& frame);

// Leaves the window as it is. Nothing is stored for one that does not exist.
bool StoreWindowState(ComponentConfig& config, const OvraWindow& window);

} // namespace ovra
