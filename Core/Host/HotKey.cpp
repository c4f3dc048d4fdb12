#include "Host/HotKey.h"

#include <iterator>

namespace ovra {
namespace {

struct Modifier
{
    unsigned flag;
    unsigned virtualKey;
    bool extended;
};

constexpr Modifier kModifiers[] = {
    {MOD_WIN, VK_LWIN, true},
    {MOD_CONTROL, VK_CONTROL, false},
    {MOD_ALT, VK_MENU, false},
    {MOD_SHIFT, VK_SHIFT, false},
};

std::wstring NameOfKey(unsigned virtualKey, bool extended)
{
    // The key is described as in the lParam of a keyboard message.
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const LONG key = MAKELONG(0, LOBYTE(scanCode) | (extended ? KF_EXTENDED : 0));
    wchar_t name[512] = {};
    GetKeyNameTextW(key, name, static_cast<int>(std::size(name)));
    return name;
}

} // namespace

std::wstring FormatKeyText(const KeyCombination& keys)
{
    std::wstring text;
    for (const Modifier& modifier : kModifiers)
    {
        if (keys.modifiers & modifier.flag)
            text += NameOfKey(modifier.virtualKey, modifier.extended) + L" + ";
    }
    if (keys.virtualKey != 0)
        text += NameOfKey(keys.virtualKey, keys.extended);
    return text;
}

HotKey::HotKey(HotKeyDefinition definition, HWND window, int id)
    : m_definition(std::move(definition)), m_window(window), m_id(id)
{}

void HotKey::Assign(const KeyCombination& keys, bool enabled)
{
    Unregister();
    m_keys = keys;
    m_enabled = enabled;
    if (enabled)
        Register();
}

void HotKey::Register()
{
    m_failed = m_keys.IsEmpty() || !RegisterHotKey(m_window, m_id, m_keys.modifiers, m_keys.virtualKey);
}

void HotKey::Unregister()
{
    if (m_enabled && !m_failed)
        UnregisterHotKey(m_window, m_id);
    m_failed = false;
}

} // namespace ovra
