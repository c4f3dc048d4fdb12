/*
 * Takes http and https addresses apart and puts them together again. Resolve builds a full address
 * as text and hands it to Parse, so a redirect or playlist entry passes the same checks as an
 * address given directly.
 */
#include "Audio/Net/Url.h"

#include "Base/Text.h"

#include <algorithm>
#include <charconv>

namespace ovra::audio {
namespace {

constexpr std::size_t kLongestUrl = 8192;

std::uint16_t UsualPort(bool secure)
{
    return secure ? 443 : 80;
}

std::string_view Scheme(bool secure)
{
    return secure ? "https://" : "http://";
}

bool IsHostName(std::string_view host, std::string_view punctuation)
{
    return !host.empty() && std::ranges::all_of(host, [&](char c) {
        return IsLetter(c) || IsDigit(c) || punctuation.find(c) != std::string_view::npos;
    });
}

bool ParseAuthority(std::string_view authority, Url& url)
{
    // The last @ counts, so a password that contains one is dropped whole.
    authority.remove_prefix(authority.rfind('@') + 1); // npos + 1 is 0
    const bool bracketed = authority.starts_with('[');
    const std::size_t hostEnd = authority.find(bracketed ? ']' : ':');
    if (bracketed && hostEnd == std::string_view::npos)
        return false;
    url.host = bracketed ? authority.substr(1, hostEnd - 1) : authority.substr(0, hostEnd);
    if (!IsHostName(url.host, bracketed ? ":." : "-._"))
        return false;

    // What follows the host, brackets included: "[::1]:8080" has a host of 3 characters, so 5 are
    // skipped and ":8080" remains.
    const std::string_view port = authority.substr(url.host.size() + (bracketed ? 2 : 0));
    url.port = UsualPort(url.secure);
    if (port.empty() || port == ":")
        return true;
    const auto [end, error] = std::from_chars(port.data() + 1, port.data() + port.size(), url.port);
    // The number has to fill the rest and fit 16 bits, so "80x", "70000" and "0" are refused, as
    // is text between a bracket and the colon.
    return port.front() == ':' && error == std::errc{} && end == port.data() + port.size() && url.port != 0;
}

// A percent sign is kept, so what is already encoded is not encoded twice: "a b%20c" becomes
// "/a%20b%20c".
std::string EncodeTarget(std::string_view target)
{
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded = target.starts_with('/') ? "" : "/";
    for (const unsigned char byte : target)
    {
        if (byte > ' ' && byte < 0x80)
            encoded += static_cast<char>(byte);
        else
            encoded += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
    return encoded;
}

} // namespace

bool HasControlCharacter(std::string_view text)
{
    // The byte is unsigned because with a signed char every non-ASCII byte would be negative and
    // count as a control character.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

std::optional<Url> Url::Parse(std::string_view text)
{
    text = TrimNarrow(text, " ");
    Url url{.secure = StartsWithNoCase(text, Scheme(true))};
    if (text.size() > kLongestUrl || HasControlCharacter(text) || !StartsWithNoCase(text, Scheme(url.secure)))
        return std::nullopt;
    text = text.substr(0, text.find('#')).substr(Scheme(url.secure).size());

    // Cut off first, so that an @ or a colon in the path or query is not taken for part of the
    // authority.
    const std::string_view authority = text.substr(0, text.find_first_of("/?"));
    url.target = EncodeTarget(text.substr(authority.size()));
    return ParseAuthority(authority, url) ? std::optional{url} : std::nullopt;
}

std::optional<Url> Url::Resolve(std::string_view reference) const
{
    // Only a colon ahead of the other marks ends a scheme; "a/b:c" is a relative path.
    const std::size_t mark = reference.find_first_of(":/?#");
    if (mark != std::string_view::npos && reference[mark] == ':')
        return Parse(reference);

    std::string base{Scheme(secure)};
    if (reference.starts_with("//"))
        return Parse(base.append(reference.substr(2)));
    base += Authority();
    // The query goes first, as a slash in it would mislead the search for the folder. From
    // "/live/list?x=a/b", "one" leads to "/live/one".
    const std::string_view path = std::string_view{target}.substr(0, target.find('?'));
    if (reference.starts_with('?'))
        base += path;
    else if (!reference.starts_with('/'))
        base += path.substr(0, path.rfind('/') + 1);
    return Parse(base.append(reference));
}

std::string Url::Authority() const
{
    // Only an IPv6 host contains a colon, and it needs its brackets back to be told from the port.
    const std::string name = host.find(':') == std::string::npos ? host : '[' + host + ']';
    return port == UsualPort(secure) ? name : name + ':' + std::to_string(port);
}

} // namespace ovra::audio
