// What left clicks on the tray icon do: one pauses, or with Ctrl or Shift changes the track; two hide or show the
// program's windows.
#pragma once

#include "Framework/Windows/OvraWindow.h"

namespace ovra {

class TrayClicks
{
public:
    // The window's timer that runs while a second click may still follow. When it fires, call Resolve.
    static constexpr UINT_PTR kTimer = 1727;

    explicit TrayClicks(OvraWindow& window) : m_window(window) {}

    void OnRelease();
    void Resolve();

private:
    void OnSingleClick() const;

    OvraWindow& m_window;
    int m_count = 0;
};

} // namespace ovra
