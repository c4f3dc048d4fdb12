#include "Songbook/Files/PlaylistFormats.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

using Lines = std::vector<std::wstring>;

constexpr std::wstring_view kFolder = L"D:\\L\\";

// "path|title|length", or only the path for an entry that is left to ask for its tags.
Lines Describe(const Entries& entries)
{
    Lines lines;
    for (const EntryPtr& entry : entries)
    {
        const std::wstring details = L"|" + entry->m_displayText + L"|" + std::to_wstring(entry->m_length);
        lines.push_back(entry->m_path + (entry->m_awaitsTags ? L"" : details));
    }
    return lines;
}

TEST(PlaylistFormats, M3u)
{
    const std::pair<std::string_view, Lines> cases[] = {
        {"#EXTM3U\r\n#EXTINF:215,A, B\r\nsub\\a.mp3\r\n\r\n# note\nb", {L"D:\\L\\sub\\a.mp3|A, B|215", L"D:\\L\\b"}},
        {"#EXTINF:5,\na\n#EXTINF:-1,T\nb\n#EXTINF:7\nc", {L"D:\\L\\a", L"D:\\L\\b|T|-1", L"D:\\L\\c|#EXTINF:7|7"}},
        {"#EXTINF:1,X\n#EXTINF:2,Y\na\n#EXTINF:3,Z", {L"D:\\L\\a"}},
        {"E:\\a\n\\a\n\\\\host\\a\nhttps://h/a\nmms://h\na\\b",
         {L"E:\\a", L"\\a", L"\\\\host\\a", L"https://h/a", L"mms://h", L"D:\\L\\a\\b"}},
        {"\xEF\xBB\xBF#EXTINF:1,\xD0\x96\n\xD0\xAF\xFF", {L"D:\\L\\\u042F\uFFFD|\u0416|1"}},
        {"\xC3\xA9", {L"D:\\L\\\u00C3\u00A9"}}, // without the mark it is ANSI
        {"", {}},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(Describe(ReadM3u(contents, kFolder)), expected) << contents;
}

TEST(PlaylistFormats, Pls)
{
    const std::pair<std::string_view, Lines> cases[] = {
        {"[Playlist]\r\nFile10=j\r\nfile2 = \"http://h/\xD0\x96\"\r\nTitle2=Two\r\nLength2=30\r\nFile3=\r\nFile11=k\r\n"
         "NumberOfEntries=10\r\nVersion=2\r\n[other]\r\nFile1=x",
         {L"http://h/\u0416|Two|30", L"D:\\L\\j|D:\\L\\j|-1"}},
        {"[playlist]\nFile1=a\nFile01=b\nTitle1=T\nLength1=9\nnumberofentries=2147483647", {L"D:\\L\\a|D:\\L\\a|0"}},
        {"[playlist]\nFile1=a", {}},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(Describe(ReadPls(contents, kFolder)), expected) << contents;

    std::string utf16 = "\xFF\xFE";
    for (const char16_t unit : std::u16string_view{u"[playlist]\nnumberofentries=1\nFile1=\\\u0416"})
        utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    EXPECT_EQ(Describe(ReadPls(utf16, kFolder)), Lines{L"\\\u0416|\\\u0416|0"});
}

TEST(PlaylistFormats, Wpl)
{
    const std::string_view contents = "<smil><img src=\"no\"/>\r\n"
                                      "  <MEDIA tid=\"1\" SRC=\"it&apos;s &amp;apos; \xD0\x96.mp3\"/>\r\n"
                                      "<media src=\"E:\\b.mp3\"/>\n<media src=\"open\n<media />";
    EXPECT_EQ(Describe(ReadWpl(contents, L"D:\\R&amp;B\\")),
              (Lines{L"D:\\R&amp;B\\it's &apos; \u0416.mp3", L"E:\\b.mp3"}));
}

TEST(PlaylistFormats, M3uWritten)
{
    const EntryPtr tagged = std::make_shared<PlaylistEntry>(L"C:\\tagged.mp3");
    tagged->SetTags({.displayText = L"Band - Song"});
    const EntryPtr measured = std::make_shared<PlaylistEntry>(L"C:\\measured.mp3");
    measured->m_length = 30;

    // An entry without a title of its own is its path line alone.
    const std::pair<EntryPtr, std::string_view> cases[] = {
        {std::make_shared<PlaylistEntry>(L"https://h/live", L"Radio", kUnknownLength),
         "#EXTINF:-1,Radio\r\nhttps://h/live\r\n"},
        {tagged, "#EXTINF:-1,Band - Song\r\nC:\\tagged.mp3\r\n"},
        {std::make_shared<PlaylistEntry>(L"C:\\untagged.mp3"), "C:\\untagged.mp3\r\n"},
        {measured, "C:\\measured.mp3\r\n"},
        {std::make_shared<PlaylistEntry>(L"C:\\blank.mp3", L"", 12), "C:\\blank.mp3\r\n"},
    };
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(WriteM3u({entry}, M3uEncoding::Ansi), "#EXTM3U\r\n" + std::string{expected}) << expected;
}

TEST(PlaylistFormats, WhatIsWrittenReadsBack)
{
    const Entries entries{std::make_shared<PlaylistEntry>(L"C:\\\u0416.mp3", L"One\r\nC:\\evil.mp3", 215),
                          std::make_shared<PlaylistEntry>(L"https://h/live", L"Radio", kUnknownLength),
                          std::make_shared<PlaylistEntry>(L"C:\\untagged.mp3"),
                          std::make_shared<PlaylistEntry>(L"C:\\b.mp3", L"", 12),
                          std::make_shared<PlaylistEntry>(L"C:\\c.mp3", L"C", 7)};
    EXPECT_EQ(Describe(ReadM3u(WriteM3u(entries, M3uEncoding::Utf8), kFolder)),
              (Lines{L"C:\\\u0416.mp3|One  C:\\evil.mp3|215", L"https://h/live|Radio|-1", L"C:\\untagged.mp3",
                     L"C:\\b.mp3", L"C:\\c.mp3|C|7"}));
}

} // namespace
} // namespace ovra::test
