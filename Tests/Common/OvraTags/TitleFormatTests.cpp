/*
 * Evaluates title formats against a fixed song and compares the exact text that comes out. The
 * tables go from plain fields and escapes to functions and then to malformed formats, whose error
 * text is part of the result. The last test checks the limits on nesting and on the length of the
 * result.
 */
#include "OvraTags/TitleFormat.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

// Album and year are left unset on purpose of the cases below: the album expands to nothing and
// the year to 0.
const OvraTagInfo kSong{.track = 7, .title = L"Song", .artist = L"Band", .genre = L"Pop", .comment = L"Note"};

std::wstring Repeat(std::wstring_view text, int count)
{
    std::wstring result;
    while (count-- > 0)
        result += text;
    return result;
}

void ExpectResults(std::initializer_list<std::pair<const wchar_t*, std::wstring>> cases)
{
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(EvaluateUserFormat(format, kSong), expected) << testing::PrintToString(format);
}

TEST(TitleFormat, FieldsAndEscapes)
{
    // Four characters after the percent sign form a name, so "%AR)Tx" drops an unknown field and
    // keeps the x. Outside a function a bare comma or closing bracket ends the result unless a
    // percent sign stands before it. The comment expands to nothing although the song has one.
    ExpectResults({
        {L"%ARTI - %TITL", L"Band - Song"},
        {L"%titl/%Gnre/%ALBM/%YEAR", L"Song/Pop//0"},
        {L"%TRCK. %TITL", L"7. Song"},
        {L"%CMNT%TITL", L"Song"},
        {L"%AR)Tx", L"x"},
        {L"100%% %(a%,b%)", L"100% (a,b)"},
        {L"a,b", L"a"},
        {L"(a)b", L"(a"},
    });
}

TEST(TitleFormat, Functions)
{
    // A year of 0 counts as a value, while blanks alone do not. The case functions %IUPC and %ILWC
    // leave accented letters as they are. Function names must be in capitals: "%ifv1" is an
    // unknown field, and the text after it runs up to the comma.
    ExpectResults({
        {L"%IFV1(%ALBM,[%ALBM])", L""},
        {L"%IFV1(%YEAR,%YEAR)", L"0"},
        {L"%IFV2(%ALBM,%ALBM,no album)", L"no album"},
        {L"%IFV2( ,a,b)", L"a"},
        {L"%IUPC(foO\u00e9)%ILWC(bAR\u00c9)", L"FOO\u00e9bar\u00c9"},
        {L"%ICAP(FoO bAR 2ND o'neil)", L"Foo Bar 2nd O'Neil"},
        {L"%ICAP(\u0141ODZ\u2014x)", L"\u0141odz\u2014X"},
        {L"[%ITRM( \ta b\t )][%ITRM(  )]", L"[a b][]"},
        {L"%IUPC(%IFV2(%ITRM( ),x,%ARTI))!", L"BAND!"},
        {L"%ifv1(%ARTI,x)", L"(Band"},
    });
}

TEST(TitleFormat, MistakesShowInPlace)
{
    ExpectResults({
        {L"%IFV1x", L"<***( expected! ***x"},
        {L"%ITRM", L"<***( expected! ***"},
        {L"%IFV1(%ARTI", L"<***, expected! ***"},
        {L"a%IFV2(x,y)b", L"a<***, expected! ***"},
        {L"%IUPC(x,y)", L"<***) expected! ***"},
        {L"%TIT", L" < unexpected end-of-string."},
        {L"a%", L"a < unexpected end-of-string."},
    });
}

TEST(TitleFormat, NestingAndSizeAreBounded)
{
    const auto nested = [](int depth) { return Repeat(L"%IUPC(", depth) + L"x" + Repeat(L")", depth); };
    EXPECT_EQ(EvaluateUserFormat(nested(kMaxFormatDepth), kSong), L"X");
    EXPECT_EQ(EvaluateUserFormat(nested(200'000), kSong), L"<***) expected! ***");

    // Written out, this would be 10^11 characters, so the limit has to apply while the text is
    // being built.
    const OvraTagInfo huge{.title = std::wstring(1'000'000, L'x')};
    EXPECT_EQ(EvaluateUserFormat(Repeat(L"%TITL", 100'000), huge).size(), kMaxFormattedLength);
}

} // namespace
} // namespace ovra
