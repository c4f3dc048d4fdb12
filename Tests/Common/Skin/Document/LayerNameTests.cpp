/*
 * Checks how keywords and their values are read from layer names. Three tables cover the presence
 * of a word, its text in brackets and its number in brackets, with the near misses beside the
 * hits.
 */
#include "Skin/Document/LayerName.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

template <typename Result>
struct Case
{
    const wchar_t* name;
    const wchar_t* keyword;
    Result expected;
};

TEST(LayerName, FindsWholeWords)
{
    // The two sides of a word follow different rules. An underscore may come after it (play_over)
    // but not before it (indi_play), and a slash may come before it (a/b) but not after it (b/a).
    const Case<bool> cases[] = {
        {L"flipy", L"flipy", true},
        {L"play_over", L"play", true},
        {L"playlist", L"play", false},
        {L"playlist play", L"play", true},
        {L"play2", L"play", false},
        {L"Play", L"play", false},
        {L"indi_play", L"play", false},
        {L"button_over", L"_over", false},
        {L"a/b", L"b", true},
        {L"b/a", L"b", false},
        {L"xfer-fn(Arial)", L"xfer", true},
        {L"xfer-fn(Arial)tile", L"tile", true},
        {L"</Layer group>", L"Layer group", true},
        {L"tt(Do not press)", L"not", true},
        {L"", L"play", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(HasKeyword(test.name, test.keyword), test.expected) << test.keyword << " in " << test.name;

    // The same name matched in the table; with just a space allowed in front, the slash no longer
    // counts.
    EXPECT_FALSE(HasKeyword(L"a/b", L"b", {.before = L" "}));
}

TEST(LayerName, ReadsTextValues)
{
    // In "xfn(A) fn(B)" the whole word fn has to occur somewhere, but the value comes from the
    // first "fn(" in the name, hence A. A backslash takes the next character literally.
    const Case<std::optional<std::wstring>> cases[] = {
        {L"fn(Arial (Bold)) fs(9)", L"fn", L"Arial (Bold)"},
        {L"fn_over(Arial)", L"fn", L"Arial"},
        {L"fn_up(Arial)", L"fn", std::nullopt},
        {L"fn (Arial)", L"fn", std::nullopt},
        {L"xfn(A)", L"fn", std::nullopt},
        {L"xfn(A) fn(B)", L"fn", L"A"},
        {L"faa(1) fa(right)", L"fa", L"right"},
        {L"pp()", L"pp", L""},
        {L"id(x", L"id", L"x"},
        {LR"(pp(\)\\\(a))", L"pp", LR"()\(a)"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(GetKeywordText(test.name, test.keyword), test.expected) << test.keyword << " in " << test.name;
}

TEST(LayerName, ReadsIntegerValues)
{
    // Eight digits are read and nine give nothing. Unlike text, a number needs its closing
    // bracket. A word that is present without a readable number gives 0.
    const Case<std::optional<int>> cases[] = {
        {L"fs(12)", L"fs", 12},
        {L"fs( -3px)", L"fs", -3},
        {L"fs(10000000)", L"fs", 10000000},
        {L"fs(100000000)", L"fs", std::nullopt},
        {L"fs(12", L"fs", std::nullopt},
        {L"fs", L"fs", std::nullopt},
        {L"fst(1)", L"fs", std::nullopt},
        {L"animtype(x)", L"animtype", 0},
        {L"fs_over(12)", L"fs", 0},
        {L"delay(5) delay(9)", L"delay", 5},
    };
    for (const auto& test : cases)
        EXPECT_EQ(GetKeywordInt(test.name, test.keyword), test.expected) << test.keyword << " in " << test.name;
}

} // namespace
} // namespace ovra
