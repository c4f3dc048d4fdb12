// An http or https address, taken apart for a request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ovra::audio {

// Such a character could end a line of a request and begin another.
bool HasControlCharacter(std::string_view text);

struct Url
{
    bool secure = false;
    std::string host; // an IPv6 address without its brackets
    std::uint16_t port = 0;
    std::string target; // path and query, percent-encoded

    // Nothing for any other scheme, and for a text with control characters. A user name and a fragment are dropped.
    static std::optional<Url> Parse(std::string_view text);

    // Where a redirect or a playlist entry leads from here.
    std::optional<Url> Resolve(std::string_view reference) const;

    // As the Host header has it.
    std::string Authority() const;
};

} // namespace ovra::audio
