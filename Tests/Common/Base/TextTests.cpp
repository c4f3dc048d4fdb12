/*
 * Checks the helpers that compare, split, replace, search and format text, read numbers from it,
 * and convert it between encodings. The encoding tests go from short strings to whole files, whose
 * encoding is told by a mark, by where the NUL bytes fall, or by whether a line is valid UTF-8.
 * Bytes outside ASCII are written as escapes, so the encoding of the source does not affect the
 * results.
 */
#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace ovra {
namespace {

using Fields = std::vector<std::wstring>;

TEST(Text, NamesSortAsPeopleReadThem)
{
    // Runs of digits compare by value, so 2 precedes 10 and 007 equals 7. A hyphen inside a name
    // is passed over, but at the end it still makes "a-" greater than "a".
    const struct
    {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    } cases[] = {{L"a2", L"a10", -1}, {L"ABC", L"abc", 0}, {L"a-b", L"ab", 0},   {L"10", L"abc", -1},
                 {L"abc", L"ab", 1},  {L"", L"", 0},       {L"007", L"7", 0},    {L"a 9", L"a10", 1},
                 {L"a-", L"a", 1},    {L"a-", L"a+", 0},   {L"t 400", L"t b", 1}};
    for (const auto& [a, b, order] : cases)
    {
        EXPECT_EQ(NaturalCompare(a, b), order) << WideToUtf8(a) << " and " << WideToUtf8(b);
        // Swapping the names must flip the sign, since sorting needs a consistent order.
        EXPECT_EQ(NaturalCompare(b, a), -order) << WideToUtf8(b) << " and " << WideToUtf8(a);
    }
}

TEST(Text, SplitKeepsEmptyFieldsForLeadingAndRepeatedDelimiters)
{
    EXPECT_EQ(Split(L"", L";"), Fields{});
    // Each character of the second argument is a delimiter by itself, and the one that ends the
    // text adds no empty field.
    EXPECT_EQ(Split(L"a;b,c;", L";,"), (Fields{L"a", L"b", L"c"}));
    EXPECT_EQ(Split(L";a", L";"), (Fields{L"", L"a"}));
    // The doubled delimiter gives two empty fields, so there are four in all.
    EXPECT_EQ(Split(L"a;;b", L";"), (Fields{L"a", L"", L"", L"b"}));
    EXPECT_EQ(Split(L";;", L";"), (Fields{L"", L"", L""}));
}

TEST(Text, InsertedTextIsNotReplacedAgain)
{
    std::wstring text = L"aaa";
    // Three letters become six. Searching the inserted text again would find a new match each time
    // and never end.
    ReplaceAll(text, L"a", L"aa");
    // An empty search text matches nothing and leaves the string as it is.
    ReplaceAll(text, L"", L"b");
    EXPECT_EQ(text, L"aaaaaa");

    std::string narrow = "a-b-c";
    EXPECT_TRUE(ReplaceFirst(narrow, "-", "+-"));
    EXPECT_FALSE(ReplaceFirst(narrow, "x", "y"));
    EXPECT_FALSE(ReplaceFirst(narrow, "", "y"));
    EXPECT_EQ(narrow, "a+-b-c");
}

TEST(Text, AValueIsExtractedOnlyAfterItsAnchor)
{
    const std::wstring answer = L"Latest: 1\n[beta]\nLatest: 2\nLink: unterminated";
    // "Latest: " occurs twice; the search starts at the anchor, so it gives 2 and not 1. A missing
    // anchor or end mark gives empty text.
    EXPECT_EQ(ExtractValue(answer, L"[beta]", L"Latest: ", L"\n"), L"2");
    EXPECT_EQ(ExtractValue(answer, L"[none]", L"Latest: ", L"\n"), L"");
    EXPECT_EQ(ExtractValue(answer, L"[beta]", L"Link: ", L"\n"), L"");
}

TEST(Text, FormattingIsCutAndSharesNothingBetweenThreads)
{
    EXPECT_EQ(FormatString(L"%ls", std::wstring(9000, L'x').c_str()), std::wstring(8095, L'x'));

    // Two threads run this at once with different numbers, so a buffer shared between them would
    // show up as mixed text.
    const auto format = [](int number) {
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(FormatString(L"%d\u0416%ls", number, L"\u00e9"), std::to_wstring(number) + L"\u0416\u00e9");
    };
    const std::jthread other{format, 111111};
    format(2);
}

TEST(Numbers, TextThatIsNoNumberReadsAsZeroAndHugeOnesSaturate)
{
    EXPECT_EQ(ParseInt(L" -12px"), -12);
    EXPECT_EQ(ParseInt(L"play"), 0);
    // Values beyond the range of int stop at its nearest limit instead of wrapping round.
    EXPECT_EQ(ParseInt(L"99999999999999999999"), INT_MAX);
    EXPECT_EQ(ParseInt(L"-99999999999999999999"), INT_MIN);
    EXPECT_EQ(ParseFloat(L"0.75"), 0.75f);
    EXPECT_EQ(ParseFloat(L"nan"), 0.0f);
    // Unlike ParseInt, a float out of range reads as zero, as "nan" does.
    EXPECT_EQ(ParseFloat(L"1e99"), 0.0f);
}

TEST(Encoding, BrokenTextIsMendedAndTheRestKept)
{
    EXPECT_EQ(Utf8ToWide(WideToUtf8(L"\u0416\U0001F3B5")), L"\u0416\U0001F3B5");
    // E2 82 begins a three-byte sequence that is cut short; its two bytes together become one
    // U+FFFD, as the lone FF does.
    EXPECT_EQ(Utf8ToWide("a\xFFz\xE2\x82"), L"a\uFFFDz\uFFFD");
    EXPECT_EQ(WideToUtf8(std::wstring{L'a', wchar_t{0xD800}, L'z'}), "a\xEF\xBF\xBDz");
    // A lone E9 is not valid UTF-8, so it is read in the ANSI code page; the expected letter holds
    // for one such as Windows-1252.
    EXPECT_EQ(DecodeUtf8OrAnsi("caf\xE9"), L"caf\u00e9");
    EXPECT_EQ(DecodeUtf8OrAnsi("caf\xC3\xA9"), L"caf\u00e9");
}

// Text without an intact mark is UTF-8 where it is valid as such, line by line, and ANSI elsewhere.
TEST(Encoding, TextFilesAreReadByTheirMarkOrByWhatTheyHold)
{
    using namespace std::string_view_literals;
    // In the second case the first and last lines hold a lone E9 and are read as ANSI, while the
    // two between are valid UTF-8. CR, LF and CRLF each end a line there.
    const std::pair<std::string_view, std::wstring_view> cases[] = {
        {"M\xC3\xBCsic \xD0\x96\xD0\xB0\xD0\xBD\xD1\x80 \xE9\x9F\xB3\xE6\xA5\xBD",
         L"M\u00FCsic \u0416\u0430\u043D\u0440 \u97F3\u697D"},
        {"caf\xE9\r\n\xD0\x96\rcaf\xC3\xA9\n\xE9", L"caf\u00E9\r\n\u0416\rcaf\u00E9\n\u00E9"},
        {"\xBB\xBF<a>\r\n<b c=\"\xD0\x96\"/>", L"\u00BB\u00BF<a>\r\n<b c=\"\u0416\"/>"}, // a mark that lost a byte
        {"\xEF\xBB\xBF\xC3\xA9", L"\u00E9"},
        {"\xEF\xBB\xBF\xFF\xFE"
         "a\0\x16\x04"sv,
         L"a\u0416"}, // a UTF-8 mark before the UTF-16 one
        {"\xEF\xBB\xBF\xFE\xFF\0a\x04\x16"sv, L"a\u0416"},
        {"\x16\x04\x17\x04\x18\x04\x19\x04.\0m\0p\0\x33\0\r\0\n\0"sv, L"\u0416\u0417\u0418\u0419.mp3\r\n"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(DecodeTextFile(bytes), text) << bytes;
}

TEST(Encoding, Utf16IsKnownByItsMarkOrItsShape)
{
    using namespace std::string_view_literals;
    // Chinese, Japanese and Korean: "\u4E00", "\u5200", "\u3000" and "\uAC00" hold a NUL on the other side.
    const auto littleEndian = [](std::u16string_view line) {
        // The low byte goes first: "C" becomes 43 00 with its NUL second, but U+4E00 becomes 00 4E
        // with its NUL first.
        std::string bytes;
        for (int times = 0; times < 5; ++times)
        {
            for (const char16_t unit : line)
                bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        }
        return bytes;
    };
    // The cases below only view these strings, which must therefore outlive the table.
    const std::string chinese = littleEndian(u"C:\\\u5F00\u5FC3\\\u4E00\u5200.mp3\r\n");
    const std::string japanese = littleEndian(u"D:\\\u3000\u97F3\u697D\u3000\\a.mp3\r\n");
    const std::string korean = littleEndian(u"D:\\\uC74C\uC545\\\uAC00\uC2DC\uB098 - \uAC00\uC744.mp3\r\n");
    struct Case
    {
        std::string_view bytes;
        std::optional<Utf16Order> order;
        // Bytes before the text itself: 2 for a UTF-16 mark, 5 with a UTF-8 mark of three bytes
        // before it, 0 when the shape alone decides.
        std::size_t markSize;
    };
    // The sv suffix keeps the NUL bytes, at which a view made from a plain literal would end.
    const Case cases[] = {
        {"\xFF\xFE\x61\0b\0"sv, Utf16Order::LittleEndian, 2},
        {"\xFE\xFF\0a\0b"sv, Utf16Order::BigEndian, 2},
        {"#\0E\0X\0T\0M\0\x16\x04"sv, Utf16Order::LittleEndian, 0},
        {"\0#\0E\0X\0T\0M\x04\x16"sv, Utf16Order::BigEndian, 0},
        {"#EXTM3U\r\n"sv, std::nullopt, 0},
        {"\0\0\0\0\0\0"sv, std::nullopt, 0}, // NUL bytes throughout are damage, not text
        {"\xEF\xBB\xBF\xFF\xFE"
         "a\0"sv,
         Utf16Order::LittleEndian, 5},
        {"\xEF\xBB\xBF\0a\0b\0c\0d"sv, std::nullopt, 0}, // UTF-8 after its mark, however it looks
        // Cyrillic: few NUL bytes, but all on one side.
        {"\x16\x04\x17\x04\x18\x04\x19\x04\x1A\x04\x1B\x04\x1C\x04\r\0\n\0"sv, Utf16Order::LittleEndian, 0},
        {"\x04\x16\x04\x17\x04\x18\x04\x19\x04\x1A\x04\x1B\x04\x1C\0\r\0\n"sv, Utf16Order::BigEndian, 0},
        {"C:\\Music\\a.mp3\r\n\0C:\\Music\\b.mp3\r\n\0C:\\Music\\c.mp3\r\n"sv, std::nullopt, 0}, // stray NULs
        {"C:\\Music\\a.mp3\0\0\0\0\0\0\0\r\nC:\\Music\\b.mp3\r\n"sv, std::nullopt, 0},
        {chinese, Utf16Order::LittleEndian, 0},
        {japanese, Utf16Order::LittleEndian, 0},
        {korean, Utf16Order::LittleEndian, 0},
        {"a"sv, std::nullopt, 0},
        {""sv, std::nullopt, 0},
    };
    for (const Case& test : cases)
    {
        const std::optional<Utf16Shape> shape = DetectUtf16(test.bytes);
        // This must stop the test on a mismatch, as the expected order is dereferenced below.
        ASSERT_EQ(shape.has_value(), test.order.has_value()) << test.bytes.size() << " bytes";
        if (shape)
        {
            EXPECT_EQ(shape->order, *test.order);
            EXPECT_EQ(shape->markSize, test.markSize);
        }
    }
}

TEST(Encoding, Utf16IsDecodedInEitherOrder)
{
    using namespace std::string_view_literals;
    // U+1F3B5 is the surrogate pair D83C DFB5, and "<" stands for the byte 3C.
    EXPECT_EQ(Utf16ToWide("a\0\x16\x04<\xD8\xB5\xDF"sv, Utf16Order::LittleEndian), L"a\u0416\U0001F3B5");
    EXPECT_EQ(Utf16ToWide("\0a\x04\x16\xD8<\xDF\xB5"sv, Utf16Order::BigEndian), L"a\u0416\U0001F3B5");
    // 00 D8 is a first surrogate without its second and becomes U+FFFD; the last byte is half a
    // unit and is dropped.
    EXPECT_EQ(Utf16ToWide("\x00\xD8z\0!"sv, Utf16Order::LittleEndian), L"\uFFFDz") << "a lone surrogate, an odd byte";
}

} // namespace
} // namespace ovra
