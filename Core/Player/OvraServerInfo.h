// What a net stream's server says about its station.
#pragma once

#include <string>

namespace ovra {

struct OvraServerInfo
{
    std::wstring name;
    std::wstring url;
};

} // namespace ovra
