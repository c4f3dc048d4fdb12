// One system-wide hot key: a key combination bound to a message.
#pragma once

#include "Base/Win32.h"
#include "Framework/Messages/Identifier.h"

#include <string>

namespace ovra {

struct KeyCombination
{
    unsigned modifiers = 0;  // MOD_ALT and its like
    unsigned virtualKey = 0; // 0 for none
    bool extended = false;   // matters only for the key's name

    bool IsEmpty() const { return modifiers == 0 && virtualKey == 0; }
};

// "Ctrl + Alt + Insert", in the words of the keyboard layout.
std::wstring FormatKeyText(const KeyCombination& keys);

struct HotKeyDefinition
{
    Identifier action;
    Identifier destination; // the message's target
    std::wstring description;
    KeyCombination defaultKeys;
};

// It is registered with the system for as long as it is enabled, unless the system refuses.
class HotKey
{
public:
    // The window receives WM_HOTKEY; the id is this key's among those of the window.
    HotKey(HotKeyDefinition definition, HWND window, int id);
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;
    ~HotKey() { Unregister(); }

    const HotKeyDefinition& GetDefinition() const { return m_definition; }
    void Redefine(HotKeyDefinition definition) { m_definition = std::move(definition); }

    const KeyCombination& GetAssignedKeys() const { return m_keys; }
    bool IsEnabled() const { return m_enabled; }

    // It was enabled, but has no keys or has ones that are taken.
    bool HasFailed() const { return m_failed; }

    void Assign(const KeyCombination& keys, bool enabled);

    // Leaves the key unassigned, to show that its keys could not be had.
    void ForgetKeys() { m_keys = {}; }

private:
    void Register();
    void Unregister();

    HotKeyDefinition m_definition;
    HWND m_window;
    int m_id;
    KeyCombination m_keys;
    bool m_enabled = false;
    bool m_failed = false;
};

} // namespace ovra
