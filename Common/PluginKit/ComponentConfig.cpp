/*
 * Keeps a component's settings as text in the host's store, each name behind the component's
 * prefix. The typed getters parse what GetValue returns and the typed setters go through SetValue,
 * so nothing is cached here and each write raises the changed flag.
 */
#include "PluginKit/ComponentConfig.h"

#include "Base/Numbers.h"
#include "Base/Text.h"
#include "Framework/Settings/ComponentKeys.h"

namespace ovra {

ComponentConfig::ComponentConfig(OvraCoreBase* core, const wchar_t* identifier)
    : m_host(core), m_prefix(SettingsPrefixOf(identifier))
{}

std::wstring ComponentConfig::GetValue(std::wstring_view name) const
{
    return m_host.GetSetting(m_prefix + std::wstring{name});
}

bool ComponentConfig::ValueEquals(std::wstring_view name, std::wstring_view text) const
{
    return EqualsNoCase(GetValue(name), text);
}

bool ComponentConfig::GetBool(std::wstring_view name) const
{
    // An unset value reads as empty and so gives false, as does "1".
    return NaturalCompare(GetValue(name), L"true") == 0;
}

int ComponentConfig::GetInt(std::wstring_view name) const
{
    return ParseInt(GetValue(name));
}

float ComponentConfig::GetFloat(std::wstring_view name) const
{
    return ParseFloat(GetValue(name));
}

void ComponentConfig::SetValue(std::wstring_view name, std::wstring_view text)
{
    m_host.SetSetting(m_prefix + std::wstring{name}, text);
    // Raised even if the text is the same as before.
    m_changed = true;
}

void ComponentConfig::SetBool(std::wstring_view name, bool value)
{
    SetValue(name, BoolText(value));
}

void ComponentConfig::SetInt(std::wstring_view name, int value)
{
    SetValue(name, std::to_wstring(value));
}

} // namespace ovra
