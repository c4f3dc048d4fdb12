/*
 * Sorts the text that a net stream sends about itself into the fields of a StreamTags. A block is
 * cut into lines, each line into items at semicolons, and each item into a key and a value; a
 * table then gives the field that the key fills. Fields that a block does not name keep their
 * values, so successive blocks add up in the same StreamTags. A separate check tells a radio
 * station by its status line or its headers.
 */
#include "Player/StreamTags.h"

#include "Base/Encoding.h"
#include "Base/Text.h"
#include "OvraTags/TagList.h"

#include <algorithm>

namespace ovra {
namespace {

// Headers are "icy-name: value"; everything else is "KEY=value".
std::wstring* FindTarget(StreamTags& tags, std::string_view key, bool header)
{
    // Built anew on each call, as it points into the given tags. StreamUrl has a target only while
    // no address is known, so it never replaces one; its null target makes the item count as no
    // change.
    const struct
    {
        bool header;
        std::string_view key;
        std::wstring* target;
    } fields[] = {
        {true, "icy-name", &tags.server.name},
        {true, "icy-genre", &tags.track.genre},
        {true, "icy-url", &tags.server.url},
        {true, "icy-br", &tags.bitrateText},
        {false, "TITLE", &tags.track.title},
        {false, "ALBUM", &tags.track.album},
        {false, "ARTIST", &tags.track.artist},
        {false, "GENRE", &tags.track.genre},
        {false, "StreamTitle", &tags.track.title},
        {false, "StreamUrl", tags.server.url.empty() ? &tags.server.url : nullptr},
    };
    for (const auto& field : fields)
    {
        if (field.header == header && EqualsNoCase(field.key, key))
            return field.target;
    }
    return nullptr;
}

bool SetStreamTagValue(std::wstring& target, std::string_view value)
{
    // StreamTitle='Song' gives Song, and '' gives an empty text that clears the field. The size
    // check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        value = value.substr(1, value.size() - 2);

    const std::wstring text = DecodeUtf8OrAnsi(value);
    if (text == target)
        return false;
    target = text;
    return true;
}

bool ParseItem(StreamTags& tags, std::string_view item)
{
    const bool header = item.size() > 3 && item.starts_with("icy");
    // Only the first separator splits, so TITLE=A=B gives the value A=B, and an address after
    // icy-url keeps its own colon.
    const std::size_t separator = item.find(header ? ':' : '=');
    if (separator == std::string_view::npos)
        return false;
    std::wstring* target = FindTarget(tags, item.substr(0, separator), header);
    return target && SetStreamTagValue(*target, TrimNarrow(item.substr(separator + 1)));
}

bool IsStationHeader(std::string_view line)
{
    constexpr std::string_view kNames[] = {"ice-audio-info", "icy-description", "icy-genre", "icy-name"};
    return std::ranges::any_of(kNames, [line](std::string_view name) { return StartsWithNoCase(line, name); });
}

} // namespace

bool ParseStreamTags(StreamTags& tags, const char* block)
{
    bool changed = false;
    for (const std::string_view line : SplitTagList(block))
    {
        // Unlike ||, |= does not stop at the first change, so the remaining items are still
        // parsed.
        for (const auto& item : SplitNarrow(line, ";"))
            changed |= ParseItem(tags, item);
    }
    return changed;
}

bool IsIcyResponse(const char* block)
{
    // The view ends at the first NUL and so covers just the status line. The block must not be
    // null.
    return std::string_view{block}.starts_with("ICY ") || std::ranges::any_of(SplitTagList(block), IsStationHeader);
}

} // namespace ovra
