#include "OvraTags/TagLines.h"

#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Text.h"

#include <optional>

namespace ovra {
namespace {

struct TagKey
{
    std::string_view name;
    std::wstring OvraTagInfo::*text = nullptr;
    int OvraTagInfo::*number = nullptr;
};

// A key comes before the shorter ones that it begins with.
constexpr TagKey kTagKeys[] = {
    {.name = "wm/albumtitle", .text = &OvraTagInfo::album}, {.name = "wm/genre", .text = &OvraTagInfo::genre},
    {.name = "wm/year", .number = &OvraTagInfo::year},      {.name = "wm/tracknumber", .number = &OvraTagInfo::track},
    {.name = "description", .text = &OvraTagInfo::comment}, {.name = "title", .text = &OvraTagInfo::title},
    {.name = "artist", .text = &OvraTagInfo::artist},       {.name = "author", .text = &OvraTagInfo::artist},
    {.name = "album", .text = &OvraTagInfo::album},         {.name = "genre", .text = &OvraTagInfo::genre},
    {.name = "date", .number = &OvraTagInfo::year},         {.name = "year", .number = &OvraTagInfo::year},
    {.name = "tracknumber", .number = &OvraTagInfo::track}, {.name = "track", .number = &OvraTagInfo::track},
    {.name = "comment", .text = &OvraTagInfo::comment},
};

// The value, when the line has this key. The separator is "=" or ":", and may have one blank on either side; in a line
// without one, any single character after the key will do.
std::optional<std::string_view> MatchTagKey(std::string_view line, std::string_view key)
{
    if (line.size() <= key.size() || !StartsWithNoCase(line, key))
        return std::nullopt;

    const std::string_view rest = line.substr(key.size());
    const std::size_t separator = rest.find_first_of("=:");
    if (separator == std::string_view::npos)
        return rest.substr(1);
    if (separator != (rest.front() == ' ' ? 1 : 0))
        return std::nullopt;

    const std::string_view value = rest.substr(separator + 1);
    return value.starts_with(' ') ? value.substr(1) : value;
}

} // namespace

void ParseTagLine(std::string_view line, OvraTagInfo& record)
{
    for (const TagKey& key : kTagKeys)
    {
        const std::optional<std::string_view> value = MatchTagKey(line, key.name);
        if (!value)
            continue;
        if (key.text)
            record.*key.text = DecodeUtf8OrAnsi(*value);
        else
            record.*key.number = ParseInt(DecodeUtf8OrAnsi(*value));
        return;
    }
}

} // namespace ovra
