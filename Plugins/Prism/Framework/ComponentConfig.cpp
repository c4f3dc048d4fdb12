#include "Prism/Framework/ComponentConfig.h"

#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Text.h"
#include "Framework/Settings/ComponentKeys.h"
#include "Prism/Framework/HostWords.h"

namespace ovra::v4 {

ComponentConfig::ComponentConfig(OvraCoreBase& host, const char* identifier)
    : m_host(host),
      m_prefix(WideStringToNarrow(SettingsPrefixOf(identifier ? NarrowToWide(identifier).c_str() : nullptr)))
{}

std::string ComponentConfig::GetValue(const char* name) const
{
    return m_host.Ask(word::kGetSetting, word::kSettingKey(Text{m_prefix + name})).ToString();
}

bool ComponentConfig::ValueEquals(const char* name, std::string_view text) const
{
    return EqualsNoCase(GetValue(name), text);
}

int ComponentConfig::GetInt(const char* name, int whenUnset) const
{
    const std::string value = GetValue(name);
    return value.empty() ? whenUnset : ParseInt(NarrowToWide(value));
}

void ComponentConfig::SetValue(const char* name, std::string_view text)
{
    m_host.Send(word::kSetSetting, word::kSettingKey(Text{m_prefix + name}), word::kSetSetting.value(Text{text}));
    m_changed = true;
}

} // namespace ovra::v4
