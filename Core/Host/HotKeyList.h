// The global hot keys of the core and its plug-ins, in the order in which they were added. A key is known by its
// action and destination together.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Host/HotKey.h"

#include <deque>

namespace ovra {

class HotKeyList
{
public:
    // Keys never move, so the hot-keys page may point at them.
    using Keys = std::deque<HotKey>;

    explicit HotKeyList(OvraCoreBase& core) : m_host(&core) {}

    // The window that is to receive WM_HOTKEY; given before the first key is added.
    void SetWindow(HWND window) { m_window = window; }

    Keys& GetKeys() { return m_keys; }

    void AddDefaultHotKeys();

    // A key that is there already keeps its assignment and takes only the new defaults and description.
    void AddHotKey(HotKeyDefinition definition, const KeyCombination& keys, bool active);
    void RemoveAllHotKeys() { m_keys.clear(); }

    // Null when nobody has added such a key.
    HotKey* Find(Identifier action, Identifier destination);

    // Sends the message of the first enabled key with this combination; false when there is none.
    bool OnHotKey(unsigned modifiers, unsigned virtualKey) const;

private:
    HostClient m_host;
    HWND m_window = nullptr;
    Keys m_keys;
};

} // namespace ovra
