/*
 * Checks the list of global hot keys against the real system, with a hidden window to receive them
 * and a fake host that counts the messages sent. The fixture starts with the default keys already
 * added. Tests then assign, refuse, save and reload combinations, and probe whether the system
 * holds them.
 */
#include "Host/HotKeySettings.h"

#include "Base/Handles.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

constexpr unsigned kCtrlAlt = MOD_CONTROL | MOD_ALT;
constexpr Identifier kPlugin{L"plugin"};

class HotKeys : public testing::Test
{
protected:
    HotKeys()
    {
        m_keys.SetWindow(m_window.get());
        m_keys.AddDefaultHotKeys();
    }

    // Asks the system, which gives a combination to one window only.
    bool IsTaken(unsigned modifiers, unsigned key) const
    {
        constexpr int kProbe = 1;
        // A successful probe is released at once, or it would itself hold the combination for the
        // checks that follow.
        return !RegisterHotKey(m_window.get(), kProbe, modifiers, key) || !UnregisterHotKey(m_window.get(), kProbe);
    }

    // Dereferences the result unchecked, so the action must be one of those in the list for the
    // core player.
    HotKey& CoreKey(Identifier action) { return *m_keys.Find(action, target::kCorePlayer); }

    FakeHost m_host;
    CoreConfig m_config{m_host};
    // Declared before the key list, so it is destroyed after it and outlives the keys registered
    // for it.
    UniqueWindow m_window{CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)};
    HotKeyList m_keys{m_host};
};

TEST_F(HotKeys, SendTheirActionToTheirDestinationWhileEnabled)
{
    Identifier receiver;
    m_host.On(msg::kNext, [&](const ComponentMessage& message) { receiver = message.target; });
    m_keys.AddHotKey({msg::kNext, kPlugin, L"Next"}, {0, VK_F7}, true);
    EXPECT_TRUE(IsTaken(0, VK_F7));
    EXPECT_TRUE(m_keys.OnHotKey(0, VK_F7));
    EXPECT_EQ(receiver, kPlugin);

    CoreKey(msg::kStop).Assign({kCtrlAlt, VK_END}, false);
    EXPECT_FALSE(IsTaken(kCtrlAlt, VK_END));
    EXPECT_FALSE(m_keys.OnHotKey(kCtrlAlt, VK_END));

    m_keys.RemoveAllHotKeys();
    EXPECT_FALSE(IsTaken(0, VK_F7));
}

TEST_F(HotKeys, AddedAgainKeepTheirKeysAndRefusedOnesLoseThem)
{
    // Adding the same action and target again renews the description only: the count stays at 12,
    // and neither Win+P nor the "false" replaces what was assigned.
    m_keys.AddHotKey({msg::kPlay, target::kCorePlayer, L"Go", {MOD_WIN, 'P'}}, {MOD_WIN, 'P'}, false);
    EXPECT_EQ(m_keys.GetKeys().size(), 12u);
    EXPECT_EQ(CoreKey(msg::kPlay).GetDefinition().description, L"Go");
    EXPECT_TRUE(FormatKeyText(CoreKey(msg::kPlay).GetAssignedKeys()).ends_with(L" + Alt + Insert"));
    EXPECT_TRUE(CoreKey(msg::kPlay).IsEnabled());

    // A refused key stays in the list as its last entry, marked as failed and without a
    // combination.
    m_keys.AddHotKey({msg::kNext, kPlugin, L"Next"}, {kCtrlAlt, 'M'}, true);
    EXPECT_TRUE(m_keys.GetKeys().back().HasFailed());
    EXPECT_TRUE(m_keys.GetKeys().back().GetAssignedKeys().IsEmpty());
}

TEST_F(HotKeys, ComeBackFromTheSettingsSwappedOrNewlyEnabled)
{
    m_keys.AddHotKey({msg::kNext, kPlugin, L"Next"}, {MOD_SHIFT, VK_F7}, true);
    CoreKey(msg::kStop).Assign({kCtrlAlt, VK_INSERT}, true);
    CoreKey(msg::kPlay).Assign({kCtrlAlt, VK_END, true}, true);
    SaveHotKeys(m_config, m_keys);
    m_config.SetValue(L"HotKeys.0.Action", L"play");
    // Far more entries than were saved; loading must still come back with those that exist.
    m_config.SetValue(L"HotKeys.Count", L"2000000000");

    m_keys.RemoveAllHotKeys();
    m_keys.AddDefaultHotKeys();
    // Added without keys and disabled, so the Shift+F7 found below can only come from the saved
    // settings.
    m_keys.AddHotKey({msg::kNext, kPlugin, L"Next"}, {}, false);
    LoadHotKeys(m_config, m_keys);

    for (const HotKey& key : m_keys.GetKeys())
        EXPECT_TRUE(key.IsEnabled() && !key.HasFailed()) << key.GetDefinition().description;
    EXPECT_TRUE(IsTaken(MOD_SHIFT, VK_F7));
    EXPECT_TRUE(CoreKey(msg::kPlay).GetAssignedKeys().extended);
    m_keys.OnHotKey(kCtrlAlt, VK_END);
    EXPECT_EQ(m_host.Count(msg::kPlay), 1);
}

} // namespace
} // namespace ovra::test
