/*
 * Tells a playlist from sound, and takes the addresses out of it. Both public functions strip the
 * preamble first and then look at how the text begins, which also tells PLS from M3U. Entries are
 * resolved against the address the list came from, so relative ones work too.
 */
#include "Audio/Net/ServerPlaylist.h"

#include "Audio/Net/HttpAnswer.h"
#include "Base/Encoding.h"
#include "Base/Text.h"

#include <algorithm>

namespace ovra::audio {
namespace {

constexpr std::string_view kPlsHeading = "[playlist]";
constexpr std::string_view kBeginnings[] = {kPlsHeading, "#EXTM3U", "http://", "https://"};
constexpr std::string_view kContentTypes[] = {"audio/x-mpegurl", "audio/mpegurl", "audio/x-scpls",
                                              "application/x-mpegurl", "application/vnd.apple.mpegurl"};
constexpr std::size_t kMostEntries = 16;

std::string_view WithoutPreamble(std::string_view text)
{
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());
    return TrimNarrow(text, " \t\r\n");
}

bool StartsWithAny(std::string_view text, const auto& prefixes)
{
    return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return StartsWithNoCase(text, prefix); });
}

// Empty for a line that names nothing.
std::string_view EntryOf(std::string_view line, bool isPls)
{
    if (!isPls)
        return line.starts_with('#') ? std::string_view{} : line;
    // Only the first equals sign splits the line, so "File1=/live?id=5" gives "/live?id=5". Lines
    // such as "Title1=" name nothing.
    const std::size_t equals = line.find('=');
    const bool isEntry = StartsWithNoCase(line, "File") && equals != std::string_view::npos;
    return isEntry ? TrimNarrow(line.substr(equals + 1)) : std::string_view{};
}

} // namespace

// A known beginning is enough by itself. The content type counts only when the first line looks
// like text, and is compared as a prefix, so a charset after it does no harm.
bool IsServerPlaylist(std::string_view contentType, std::string_view beginning)
{
    const std::string_view sign = WithoutPreamble(beginning.substr(0, kPlaylistSignSize));
    // Servers label sound as a list now and then, but a list is text.
    const bool isText = !HasControlCharacter(sign.substr(0, sign.find_first_of("\t\r\n")));
    return StartsWithAny(sign, kBeginnings) || (isText && StartsWithAny(contentType, kContentTypes));
}

std::vector<Url> ParseServerPlaylist(std::string_view text, const Url& origin)
{
    text = WithoutPreamble(text);
    if (text.find("#EXT-X-") != std::string_view::npos)
        return {};

    const bool isPls = StartsWithNoCase(text, kPlsHeading);
    std::vector<Url> entries;
    for (const std::string_view line : SplitLines(text))
    {
        const std::string_view entry = EntryOf(line, isPls);
        // An empty entry must not reach Resolve, which would turn it into the folder of the list.
        // Entries that do not resolve are skipped and do not count towards the limit.
        if (auto url = entry.empty() ? std::nullopt : origin.Resolve(entry); url && entries.size() < kMostEntries)
            entries.push_back(std::move(*url));
    }
    return entries;
}

} // namespace ovra::audio
