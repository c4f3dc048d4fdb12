#include "Host/HotKeyList.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"

namespace ovra {
namespace {

constexpr int kFirstHotKeyId = 10;

// Each is pressed together with Ctrl and Alt.
struct DefaultHotKey
{
    const wchar_t* description;
    Identifier action;
    unsigned virtualKey;
    bool extended;
};

constexpr DefaultHotKey kDefaultHotKeys[] = {
    {L"Play", msg::kPlay, VK_INSERT, true},
    {L"Pause/Play", msg::kPause, VK_HOME, true},
    {L"Stop", msg::kStop, VK_END, true},
    {L"Toggle Mute", msg::kMuteToggle, 'M', false},
    {L"Toggle Equalizer", msg::kToggleEqualizer, 'E', false},
    {L"Volume Increase", msg::kVolumeIncrease, VK_UP, true},
    {L"Volume Decrease", msg::kVolumeDecrease, VK_DOWN, true},
    {L"Shift Balance Right", msg::kBalanceRight, VK_OEM_PERIOD, false},
    {L"Shift Balance Left", msg::kBalanceLeft, VK_OEM_COMMA, false},
    {L"Forward 5 seconds", msg::kProgressForward, VK_RIGHT, true},
    {L"Rewind 5 seconds", msg::kProgressRewind, VK_LEFT, true},
    {L"Toggle All Windows", msg::kToggleMinimizeRestore, VK_NUMPAD5, false},
};

} // namespace

void HotKeyList::AddDefaultHotKeys()
{
    for (const DefaultHotKey& key : kDefaultHotKeys)
    {
        const KeyCombination keys{MOD_CONTROL | MOD_ALT, key.virtualKey, key.extended};
        AddHotKey({key.action, target::kCorePlayer, key.description, keys}, keys, true);
    }
}

void HotKeyList::AddHotKey(HotKeyDefinition definition, const KeyCombination& keys, bool active)
{
    if (HotKey* known = Find(definition.action, definition.destination))
        return known->Redefine(std::move(definition));

    const int id = kFirstHotKeyId + static_cast<int>(m_keys.size());
    HotKey& key = m_keys.emplace_back(std::move(definition), m_window, id);
    key.Assign(keys, active);
    if (key.HasFailed())
        key.ForgetKeys();
}

HotKey* HotKeyList::Find(Identifier action, Identifier destination)
{
    for (HotKey& key : m_keys)
    {
        if (key.GetDefinition().action == action && key.GetDefinition().destination == destination)
            return &key;
    }
    return nullptr;
}

bool HotKeyList::OnHotKey(unsigned modifiers, unsigned virtualKey) const
{
    for (const HotKey& key : m_keys)
    {
        const KeyCombination& keys = key.GetAssignedKeys();
        if (key.IsEnabled() && keys.modifiers == modifiers && keys.virtualKey == virtualKey)
        {
            m_host.SendTo({destination::kEverybody, key.GetDefinition().destination}, key.GetDefinition().action);
            return true;
        }
    }
    return false;
}

} // namespace ovra
