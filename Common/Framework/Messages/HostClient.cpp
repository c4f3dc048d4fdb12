#include "Framework/Messages/HostClient.h"

#include "Framework/Messages/CoreMessages.h"

namespace ovra {

std::wstring HostClient::GetSetting(std::wstring_view key) const
{
    PathText value;
    Send(msg::Setting::kGet, msg::Setting::kKey(PathText{key}), msg::Setting::kValue(value));
    return value.ToString();
}

void HostClient::SetSetting(std::wstring_view key, std::wstring_view value) const
{
    Send(msg::Setting::kSet, msg::Setting::kKey(PathText{key}), msg::Setting::kValue(PathText{value}));
}

} // namespace ovra
