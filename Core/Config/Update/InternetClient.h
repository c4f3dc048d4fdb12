// One plain HTTP request through the system's proxy settings.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

namespace ovra {

struct ServerAddress
{
    std::wstring host;
    unsigned short port = 80;
};

// The body of a "200 OK" of at most 64 KiB. Nothing for any other answer, for one that takes too long, and as soon as
// a stop is requested.
std::optional<std::string> FetchFromServer(const ServerAddress& server, const std::wstring& object,
                                           const std::wstring& userAgent, std::stop_token stop);

} // namespace ovra
