/*
 * Finds the end of an answer's head, cuts the head into lines and answers questions from them.
 * FindHeadEnd comes first, on whatever has been received, and Parse then takes just the head. Only
 * the status is stored as a number; the other methods search the lines anew at each call.
 */
#include "Audio/Net/HttpAnswer.h"

#include "Audio/Decode/TagList.h"
#include "Base/Text.h"

#include <algorithm>
#include <charconv>

namespace ovra::audio {
namespace {

template <typename Integer>
std::optional<Integer> ParseLeadingDigits(std::string_view text)
{
    Integer value = 0;
    const bool parsed = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
    // "200 OK" gives 200. Empty text, a negative number and one too large for the type give
    // nothing.
    return parsed && value >= 0 ? std::optional{value} : std::nullopt;
}

} // namespace

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty())
    {
        // Without a line end, the last index replaces npos and the rest is taken whole. In "\r\n"
        // each character ends a line; the second line is blank and is dropped.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size() - 1) + 1;
        if (const std::string_view line = TrimNarrow(text.substr(0, end), " \t\r\n"); !line.empty())
            lines.push_back(line);
        text.remove_prefix(end);
    }
    return lines;
}

std::optional<std::size_t> HttpAnswer::FindHeadEnd(std::string_view received)
{
    // Old radio servers end their lines with a bare line feed.
    const std::size_t last = std::min(received.find("\n\r\n"), received.find("\n\n"));
    // In "ICY 200 OK\n\n" the line feeds are at 10 and 11, so the head has 12 bytes.
    return last != std::string_view::npos ? std::optional{received.find('\n', last + 1) + 1} : std::nullopt;
}

std::optional<HttpAnswer> HttpAnswer::Parse(std::string_view head)
{
    if (!head.starts_with("HTTP/") && !head.starts_with("ICY "))
        return std::nullopt;
    const std::vector<std::string_view> lines = SplitLines(head);
    // The prefix checked above is not blank, so there is a first line. If it has no space, npos +
    // 1 wraps to 0 and parsing fails at the first letter.
    const std::string_view statusLine = lines.front();
    const auto status = ParseLeadingDigits<int>(statusLine.substr(statusLine.find(' ') + 1));
    if (!status)
        return std::nullopt;

    HttpAnswer answer;
    answer.m_status = *status;
    answer.m_lines.assign(lines.begin(), lines.end());
    return answer;
}

bool HttpAnswer::IsBroadcast() const
{
    constexpr std::string_view kSigns[] = {"icy-metaint", "icy-name", "icy-genre", "icy-description", "ice-audio-info"};
    return IsIcy() || std::ranges::any_of(m_lines, [&](std::string_view line) {
               return std::ranges::any_of(kSigns, [&](std::string_view sign) { return StartsWithNoCase(line, sign); });
           });
}

bool HttpAnswer::IsChunked() const
{
    return EqualsNoCase(Header("Transfer-Encoding"), "chunked");
}

std::string_view HttpAnswer::Header(std::string_view name) const
{
    for (const std::string_view line : m_lines)
    {
        const std::size_t colon = line.find(':');
        // Only the first colon divides, so a value may contain more, as an address does. The view
        // returned points into m_lines.
        if (colon != std::string_view::npos && EqualsNoCase(TrimNarrow(line.substr(0, colon)), name))
            return TrimNarrow(line.substr(colon + 1));
    }
    return {};
}

std::optional<std::int64_t> HttpAnswer::Number(std::string_view name) const
{
    return ParseLeadingDigits<std::int64_t>(Header(name));
}

std::optional<std::int64_t> HttpAnswer::BodySize() const
{
    return IsChunked() || IsBroadcast() ? std::nullopt : Number("Content-Length");
}

std::string HttpAnswer::ToTagList() const
{
    std::string list;
    for (const std::string& line : m_lines)
        AppendTag(list, line);
    return list;
}

} // namespace ovra::audio
