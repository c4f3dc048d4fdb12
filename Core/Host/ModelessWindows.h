// The modeless windows of every module. The main loop gives them their keyboard handling, and they ask for each other
// in order to snap together.
#pragma once

#include "Base/Win32.h"

#include <vector>

namespace ovra {

class OvraWindow;

class ModelessWindows
{
public:
    void Register(OvraWindow* window) { m_windows.push_back(window); }

    // A window may go while somebody is counting through the list, so its place stays, empty, until the main loop
    // calls EraseRemoved.
    void Unregister(const OvraWindow* window);
    void EraseRemoved();

    std::size_t GetCount() const { return m_windows.size(); }
    OvraWindow* GetAt(std::size_t index) const { return m_windows[index]; }

    // Offers the message to each window's accelerators and dialog keys, the foreground window first. True when one of
    // them has dealt with it.
    bool Translate(MSG& message) const;

private:
    std::vector<OvraWindow*> m_windows; // not owned; null where a window was removed
};

} // namespace ovra
