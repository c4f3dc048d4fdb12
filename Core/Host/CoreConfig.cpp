#include "Host/CoreConfig.h"

#include "Base/Numbers.h"
#include "Base/Text.h"

#include <algorithm>
#include <cstdlib>

namespace ovra {
namespace {

std::wstring KeyOf(std::wstring_view name)
{
    return std::wstring{L"Ovra.Core.Settings."}.append(name);
}

} // namespace

std::wstring CoreConfig::GetValue(std::wstring_view name) const
{
    return m_host.GetSetting(KeyOf(name));
}

void CoreConfig::SetValue(std::wstring_view name, std::wstring_view value) const
{
    m_host.SetSetting(KeyOf(name), value);
}

bool CoreConfig::ValueEquals(std::wstring_view name, std::wstring_view text) const
{
    return EqualsNoCase(GetValue(name), text);
}

int ClampCrossfadeTime(std::wstring_view text)
{
    return static_cast<int>(std::clamp(std::llabs(ParseInt(text)), 100LL, 10000LL));
}

} // namespace ovra
