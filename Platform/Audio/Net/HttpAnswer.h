// The status line and the headers with which an HTTP or ICY server answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovra::audio {

// The lines of a text that are not blank, trimmed, whatever they end in.
std::vector<std::string_view> SplitLines(std::string_view text);

class HttpAnswer
{
public:
    // The size of the head with its closing blank line; nothing while that has not arrived.
    static std::optional<std::size_t> FindHeadEnd(std::string_view received);

    // Nothing unless it begins with a status line.
    static std::optional<HttpAnswer> Parse(std::string_view head);

    int Status() const { return m_status; }
    bool IsIcy() const { return m_lines.front().starts_with("ICY"); }

    // From a radio server, which has no end, whatever length it claims.
    bool IsBroadcast() const;
    bool IsChunked() const;

    // The first header of that name, in any case; empty when there is none.
    std::string_view Header(std::string_view name) const;

    // Its leading digits.
    std::optional<std::int64_t> Number(std::string_view name) const;

    // The size of the body, where it is stated and can be believed.
    std::optional<std::int64_t> BodySize() const;

    std::string ToTagList() const;

private:
    int m_status = 0;
    std::vector<std::string> m_lines{""}; // the status line first
};

} // namespace ovra::audio
