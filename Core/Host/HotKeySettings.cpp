#include "Host/HotKeySettings.h"

#include "Base/Numbers.h"
#include "Base/Text.h"

#include <algorithm>
#include <vector>

namespace ovra {
namespace {

constexpr std::wstring_view kCount = L"HotKeys.Count";

// A damaged count must not keep the program from starting.
constexpr int kMaxStoredKeys = 1024;

std::wstring PrefixOf(int index)
{
    return L"HotKeys." + std::to_wstring(index) + L'.';
}

// The hash as a number, or the word itself as somebody would write it by hand.
Identifier ParseIdentifier(std::wstring_view text)
{
    const int number = ParseInt(text);
    return number > 0 ? Identifier{static_cast<std::uint32_t>(number)} : Identifier{text};
}

std::wstring FormatIdentifier(Identifier identifier)
{
    return std::to_wstring(static_cast<std::int32_t>(identifier.GetValue()));
}

KeyCombination ReadKeys(const CoreConfig& config, const std::wstring& prefix)
{
    const auto number = [&](const wchar_t* field) {
        return static_cast<unsigned>(std::max(ParseInt(config.GetValue(prefix + field)), 0));
    };
    return {number(L"Modifier"), number(L"VirtualKey"), number(L"ExtendedKey") == 1};
}

} // namespace

void LoadHotKeys(const CoreConfig& config, HotKeyList& list)
{
    // All let go of their keys before any takes its new ones, since the user may have swapped two.
    std::vector<std::pair<HotKey*, std::wstring>> stored;
    const int count = std::min(ParseInt(config.GetValue(kCount)), kMaxStoredKeys);
    for (int index = 0; index < count; ++index)
    {
        const std::wstring prefix = PrefixOf(index);
        if (HotKey* key = list.Find(ParseIdentifier(config.GetValue(prefix + L"Action")),
                                    ParseIdentifier(config.GetValue(prefix + L"Destination"))))
        {
            key->Assign({}, false);
            stored.emplace_back(key, prefix);
        }
    }
    for (const auto& [key, prefix] : stored)
        key->Assign(ReadKeys(config, prefix), config.ValueEquals(prefix + L"Enabled", L"true"));
}

void SaveHotKeys(const CoreConfig& config, HotKeyList& list)
{
    config.SetValue(kCount, std::to_wstring(list.GetKeys().size()));
    for (int index = 0; const HotKey& key : list.GetKeys())
    {
        const std::wstring prefix = PrefixOf(index++);
        const KeyCombination& keys = key.GetAssignedKeys();
        config.SetValue(prefix + L"Action", FormatIdentifier(key.GetDefinition().action));
        config.SetValue(prefix + L"Destination", FormatIdentifier(key.GetDefinition().destination));
        config.SetValue(prefix + L"Enabled", BoolText(key.IsEnabled()));
        config.SetValue(prefix + L"Modifier", std::to_wstring(keys.modifiers));
        config.SetValue(prefix + L"ExtendedKey", keys.extended ? L"1" : L"0");
        config.SetValue(prefix + L"VirtualKey", std::to_wstring(keys.virtualKey));
    }
}

} // namespace ovra
