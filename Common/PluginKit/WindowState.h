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

    RECT frame{};        // screen coordinates, when neither minimised nor maximised
    POINT savedCorner{}; // as stored, before the frame was fitted onto the monitors
    Mode mode = Mode::Normal;
    bool visible = false;
    bool positionStored = false;
    bool sizeStored = false;
};

// What the settings leave open is taken from `frame`. A place on no monitor comes onto the nearest one, and a size
// is cut to that monitor's work area.
WindowState ReadWindowState(const ComponentConfig& config, const RECT& frame);

// Where a window whose size was not stored goes once it has one, as a skinned window has when its skin is read: its
// saved place, fitted with that size.
RECT FitWithSize(const WindowState& state, SIZE size);

// Leaves the window as it is. Nothing is stored for one that does not exist.
bool StoreWindowState(ComponentConfig& config, const OvraWindow& window);

} // namespace ovra
