/*
 * Feeds single lines of text to the tag line parser and compares the whole record afterwards, so
 * that a field changed by mistake shows as well as one that was missed.
 */
#include "OvraTags/TagLines.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

// The record after the line, as "title|artist|album|genre|comment|year|track"; the track starts at 9.
std::wstring Parse(std::string_view line)
{
    OvraTagInfo r{.track = 9};
    ParseTagLine(line, r);
    return r.title + L'|' + r.artist + L'|' + r.album + L'|' + r.genre + L'|' + r.comment + L'|' +
           std::to_wstring(r.year) + L'|' + std::to_wstring(r.track);
}

TEST(TagLines, AKeyTakesTheRestOfItsLine)
{
    // Of the two spaces after the sign in "Title =  Song " one is dropped and the other stays. The
    // bytes D0 AF are valid UTF-8 and give one letter, while a lone E9 is not and is taken as a
    // single-byte character.
    const std::pair<const char*, std::wstring> cases[] = {
        {"TITLE=Song: a=b", L"Song: a=b|||||0|9"}, {"Title =  Song ", L" Song |||||0|9"},
        {"title Song", L"Song|||||0|9"},           {"Author: Band", L"|Band||||0|9"},
        {"artist=\xD0\xAF", L"|\u042F||||0|9"},    {"artist=Caf\xE9", L"|Caf\u00E9||||0|9"},
        {"WM/AlbumTitle=Disc", L"||Disc|||0|9"},   {"DESCRIPTION=Note", L"||||Note|0|9"},
        {"date=2001-05-03", L"|||||2001|9"},       {"TRACKNUMBER=7/12", L"|||||0|7"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(Parse(line), expected) << line;
}

TEST(TagLines, OtherKeysChangeNothing)
{
    // "album artist" starts with a known key and "subtitle" ends with one, yet neither counts;
    // "track" without a value keeps the 9.
    for (const char* line : {"album artist=Band", "ALBUMARTIST=Band", "tracktotal=12", "subtitle=x", "track", ""})
        EXPECT_EQ(Parse(line), L"|||||0|9") << line;
}

} // namespace
} // namespace ovra
