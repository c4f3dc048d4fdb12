/*
 * Checks the readers of M3U, PLS and WPL playlists and the M3U writer on bytes held in memory.
 * Describe folds the entries that a reader returns into lines of text, so each table pairs file
 * contents with the lines expected. The first tests fix the syntax of each format, the next ones
 * line ends, writing, UTF-16 and NUL characters. The last two damage files on purpose and check
 * which entries survive, with ReadOwnM3u also reporting whether it met damage.
 */
#include "Base/Encoding.h"
#include "Songbook/Files/PlaylistFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace ovra::test {
namespace {

using namespace std::string_literals;

using Lines = std::vector<std::wstring>;

// The readers put this in front of relative paths, so it ends in a backslash: "sub\a.mp3" becomes
// "D:\L\sub\a.mp3". Paths that start with a drive, a backslash or a scheme stay as they are.
constexpr std::wstring_view kFolder = L"D:\\L\\";

// "path|title|length", or only the path for an entry that is left to ask for its tags.
Lines Describe(const Entries& entries)
{
    Lines lines;
    for (const EntryPtr& entry : entries)
    {
        const std::wstring details = L"|" + entry->m_displayText + L"|" + std::to_wstring(entry->m_length);
        // The title and length of an entry that awaits its tags are left out, so the tables say
        // nothing about what those two hold.
        lines.push_back(entry->m_path + (entry->m_awaitsTags ? L"" : details));
    }
    return lines;
}

TEST(PlaylistFormats, M3u)
{
    using namespace std::string_view_literals;
    // An empty title leaves the entry to ask for its tags, whereas a description without a comma
    // becomes the title as a whole. Text without a mark is decoded line by line: C3 A9 is read as
    // UTF-8 and the lone E9 after it as ANSI, and both give the same letter. After a UTF-8 mark
    // there is no such fallback, and a bad byte turns into U+FFFD.
    const std::pair<std::string_view, Lines> cases[] = {
        {"#EXTM3U\r\n#EXTINF:215,A, B\r\nsub\\a.mp3\r\n\r\n# note\nb", {L"D:\\L\\sub\\a.mp3|A, B|215", L"D:\\L\\b"}},
        {"#EXTINF:5,\na\n#EXTINF:-1,T\nb\n#EXTINF:7\nc", {L"D:\\L\\a", L"D:\\L\\b|T|-1", L"D:\\L\\c|#EXTINF:7|7"}},
        // A description belongs to the path line right after it, and to no other.
        {"#EXTINF:1,X\n#EXTINF:2,Y\na\n#EXTINF:3,Z", {L"D:\\L\\a|Y|2"}},
        {"#EXTINF:1,X\n\na\n#EXTINF:2,Y\n# note\nb\n#EXTINF:3,Z\n\xFF\nc",
         {L"D:\\L\\a", L"D:\\L\\b", L"D:\\L\\\u00FF|Z|3", L"D:\\L\\c"}},
        {"E:\\a\n\\a\n\\\\host\\a\nhttps://h/a\nmms://h\na\\b",
         {L"E:\\a", L"\\a", L"\\\\host\\a", L"https://h/a", L"mms://h", L"D:\\L\\a\\b"}},
        {"\xEF\xBB\xBF#EXTINF:1,\xD0\x96\n\xD0\xAF\xFF", {L"D:\\L\\\u042F\uFFFD|\u0416|1"}},
        // Without the mark, UTF-8 where it is valid as such, else ANSI.
        {"\xC3\xA9\n\xE9\n", {L"D:\\L\\\u00E9", L"D:\\L\\\u00E9"}},
        // The UTF-8 mark counts before the look of UTF-16: these NULs make an unreadable line, not UTF-16.
        {"\xEF\xBB\xBF\0A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0L\0M\0N\0O\0P\0Q\0R\0S\0T\r\nE:\\a\r\n"sv, {L"E:\\a"}},
        {"", {}},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(Describe(ReadM3u(contents, kFolder)), expected) << contents;
}

TEST(PlaylistFormats, Pls)
{
    // Entries are ordered by their number, not by their place in the file, and 0 is a valid
    // number. File1 and File01 are the same number, and the first one wins. Titles and lengths
    // count only with Version=2: there a missing length is -1, while without that line the length
    // is 0 and the path serves as the title. Keys match in either case, quotes around a value are
    // dropped, an empty File3 gives no entry, and keys of another section are ignored.
    const std::pair<std::string_view, Lines> cases[] = {
        {"[Playlist]\r\nFile10=j\r\nfile2 = \"http://h/\xD0\x96\"\r\nTitle2=Two\r\nLength2=30\r\nFile3=\r\nFile11=k\r\n"
         "NumberOfEntries=10\r\nVersion=2\r\n[other]\r\nFile1=x",
         {L"http://h/\u0416|Two|30", L"D:\\L\\j|D:\\L\\j|-1", L"D:\\L\\k|D:\\L\\k|-1"}}, // whatever the count says
        {"[playlist]\nFile1=a\nFile01=b\nTitle1=T\nLength1=9\nnumberofentries=2147483647", {L"D:\\L\\a|D:\\L\\a|0"}},
        {"[playlist]\nFile1=a\nFile0=z\nFile2=b\nVersion=2\nTitle2=B\nLen", // cut before its count
         {L"D:\\L\\z|D:\\L\\z|-1", L"D:\\L\\a|D:\\L\\a|-1", L"D:\\L\\b|B|-1"}},
        {"[playlist]\nNumberOfEntries=0\nFile1=a", {L"D:\\L\\a|D:\\L\\a|0"}},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(Describe(ReadPls(contents, kFolder)), expected) << contents;
}

TEST(PlaylistFormats, Wpl)
{
    // Element and attribute names match in either case. References are resolved once, so
    // "&amp;apos;" ends as "&apos;" and not as a quote. A value whose quote is never closed gives
    // no entry.
    const std::string_view contents = "<smil><img src=\"no\"/>\r\n"
                                      "  <MEDIA tid=\"1\" SRC=\"it&apos;s &amp;apos; \xD0\x96.mp3\"/>\r\n"
                                      "<media src=\"E:\\b.mp3\"/>\n<media src=\"open\n<media />";
    // The folder is a plain path and not markup, so its "&amp;" has to come through unchanged.
    EXPECT_EQ(Describe(ReadWpl(contents, L"D:\\R&amp;B\\")),
              (Lines{L"D:\\R&amp;B\\it's &apos; \u0416.mp3", L"E:\\b.mp3"}));

    // As other programs write it: several elements a line, either quote, blanks around "=", every reference.
    const std::pair<std::string_view, Lines> cases[] = {
        {"<seq><media src=\"a.mp3\"/><media src='b.mp3'/><media\r\n  tid='{1}'\r\n  src = \"c.mp3\" /></seq>",
         {L"D:\\L\\a.mp3", L"D:\\L\\b.mp3", L"D:\\L\\c.mp3"}},
        {"<media src=\"R&#38;B &#x416;&#X1F3B5; &lt;&quot;&gt; &#0; &nope; & &#xD800;.mp3\"/>",
         {L"D:\\L\\R&B \u0416\U0001F3B5 <\"> &#0; &nope; & &#xD800;.mp3"}},
        {"<mediaInfo src=\"no\"/><media albumSrc=\"no\" src=\"yes\"/><media src=\"\"/><media src=unquoted/>",
         {L"D:\\L\\yes"}},
        {"<media src=\"a\"/>\r<media src=\"b\"/>\r", {L"D:\\L\\a", L"D:\\L\\b"}},
    };
    // In the table above, references that yield no usable character, such as &#0; and the lone
    // surrogate &#xD800;, stay in the path as written, as do unknown names and a bare "&". Names
    // must match in full, so neither mediaInfo nor albumSrc counts, and an empty or unquoted src
    // gives no entry.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Describe(ReadWpl(text, kFolder)), expected) << text;
}

// Each reader takes CR, LF and CR LF as line ends, as any system writes them.
TEST(PlaylistFormats, EveryLineEndEndsALine)
{
    // CR CR LF has to count as a single line end. Were it read as an empty line in between, each
    // M3U description would be cut off from its path and the titles would be lost.
    const std::pair<const char*, std::string_view> ends[] = {
        {"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}, {"CR CR LF", "\r\r\n"}};
    // Puts the line end after every line, the last one included.
    const auto joined = [](std::initializer_list<std::string_view> lines, std::string_view end) {
        std::string text;
        for (const std::string_view line : lines)
            text.append(line).append(end);
        return text;
    };
    Lines fiveEntries;
    for (const wchar_t* name : {L"1", L"2", L"3", L"4", L"5"})
        fiveEntries.push_back(std::wstring{kFolder} + name + L".mp3|T" + name + L"|" + name);
    // A WPL entry brings only its path and is left to ask for its tags, so the same five files are
    // described without title and length.
    const Lines fivePaths{L"D:\\L\\1.mp3", L"D:\\L\\2.mp3", L"D:\\L\\3.mp3", L"D:\\L\\4.mp3", L"D:\\L\\5.mp3"};
    for (const auto& [name, end] : ends)
    {
        SCOPED_TRACE(name);
        const std::string m3u = joined({"#EXTM3U", "#EXTINF:1,T1", "1.mp3", "#EXTINF:2,T2", "2.mp3", "#EXTINF:3,T3",
                                        "3.mp3", "#EXTINF:4,T4", "4.mp3", "#EXTINF:5,T5", "5.mp3"},
                                       end);
        EXPECT_EQ(Describe(ReadM3u(m3u, kFolder)), fiveEntries);
        // The reader of the current playlist must also not mistake an unusual line end for damage.
        const M3uReading own = ReadOwnM3u("\xEF\xBB\xBF" + m3u, kFolder, M3uEncoding::Utf8);
        EXPECT_EQ(Describe(own.entries), fiveEntries);
        EXPECT_FALSE(own.damaged);

        // Without Version=2 the titles and lengths added below would be ignored.
        std::string pls = joined({"[playlist]", "NumberOfEntries=5", "Version=2"}, end);
        for (int i = 1; i <= 5; ++i)
        {
            const std::string number = std::to_string(i);
            pls += joined({"File" + number + "=" + number + ".mp3", "Title" + number + "=T" + number,
                           "Length" + number + "=" + number},
                          end);
        }
        EXPECT_EQ(Describe(ReadPls(pls, kFolder)), fiveEntries);

        const std::string wpl =
            joined({"<smil>", "<media src=\"1.mp3\"/>", "<media src=\"2.mp3\"/>", "<media src=\"3.mp3\"/>",
                    "<media src=\"4.mp3\"/>", "<media src=\"5.mp3\"/>", "</smil>"},
                   end);
        EXPECT_EQ(Describe(ReadWpl(wpl, kFolder)), fivePaths);
    }
}

TEST(PlaylistFormats, M3uWritten)
{
    const EntryPtr tagged = std::make_shared<PlaylistEntry>(L"C:\\tagged.mp3");
    // Only the text is set, so the length stays unknown and is written as -1.
    tagged->SetTags({.displayText = L"Band - Song"});
    const EntryPtr measured = std::make_shared<PlaylistEntry>(L"C:\\measured.mp3");
    // A length alone does not earn a description line; that takes a title.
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
    // The header line is written ahead of any entry, so it is added here and not in each case.
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(WriteM3u({entry}, M3uEncoding::Ansi), "#EXTM3U\r\n" + std::string{expected}) << expected;
}

TEST(PlaylistFormats, WhatIsWrittenReadsBack)
{
    // The line end inside the first title would start a new line, and the rest of the title would
    // then read as a path of its own. Its CR and LF each come back as a blank, so the title stays
    // on one line.
    const Entries entries{std::make_shared<PlaylistEntry>(L"C:\\\u0416.mp3", L"One\r\nC:\\evil.mp3", 215),
                          std::make_shared<PlaylistEntry>(L"https://h/live", L"Radio", kUnknownLength),
                          std::make_shared<PlaylistEntry>(L"C:\\untagged.mp3"),
                          std::make_shared<PlaylistEntry>(L"C:\\b.mp3", L"", 12),
                          std::make_shared<PlaylistEntry>(L"C:\\c.mp3", L"C", 7)};
    // The length 12 of b.mp3 is not kept: without a title only the path is written, and the entry
    // reads back as one that awaits its tags.
    EXPECT_EQ(Describe(ReadM3u(WriteM3u(entries, M3uEncoding::Utf8), kFolder)),
              (Lines{L"C:\\\u0416.mp3|One  C:\\evil.mp3|215", L"https://h/live|Radio|-1", L"C:\\untagged.mp3",
                     L"C:\\b.mp3", L"C:\\c.mp3|C|7"}));
}

// The text in UTF-16 of that byte order, after its byte-order mark or without one.
std::string Utf16(std::u16string_view text, Utf16Order order, bool marked)
{
    std::string bytes;
    // The mark goes through the same split as the text, so it comes out as FF FE in little-endian
    // order and as FE FF in big-endian order.
    for (const char16_t unit : marked ? u"\uFEFF" + std::u16string{text} : std::u16string{text})
    {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // The braces make a string of exactly two bytes, so a zero byte is kept: "E" is 45 00 in
        // little-endian order.
        bytes += order == Utf16Order::LittleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(PlaylistFormats, EveryFormatReadsUtf16InEitherOrderWithOrWithoutItsMark)
{
    using Reader = Entries (*)(std::string_view, std::wstring_view);
    // The texts mix ASCII with a letter whose high byte is not zero, and each ends with or without
    // a line end, so the last line must be read either way.
    const std::tuple<const char*, Reader, std::u16string_view, Lines> formats[] = {
        {"M3U",
         ReadM3u,
         u"#EXTM3U\r\n#EXTINF:9,\u0416 one\r\nE:\\\u0416.mp3\r\nsub\\two.mp3\r\nthree.mp3",
         {L"E:\\\u0416.mp3|\u0416 one|9", L"D:\\L\\sub\\two.mp3", L"D:\\L\\three.mp3"}},
        {"PLS",
         ReadPls,
         u"[playlist]\r\nNumberOfEntries=2\r\nVersion=2\r\nFile1=\u0416.mp3\r\nTitle1=\u0416\r\nFile2=b",
         {L"D:\\L\\\u0416.mp3|\u0416|-1", L"D:\\L\\b|D:\\L\\b|-1"}},
        {"WPL",
         ReadWpl,
         u"<smil>\r\n<media src=\"\u0416.mp3\"/>\r\n<media src=\"E:\\b.mp3\"/>\r\n</smil>",
         {L"D:\\L\\\u0416.mp3", L"E:\\b.mp3"}},
    };
    for (const auto& [name, read, text, expected] : formats)
    {
        for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian})
        {
            // Without the mark, the bytes themselves are all that tells a reader the encoding and
            // its byte order.
            for (const bool marked : {true, false})
            {
                EXPECT_EQ(Describe(read(Utf16(text, order, marked), kFolder)), expected)
                    << name << (order == Utf16Order::BigEndian ? " big-endian" : " little-endian")
                    << (marked ? " with its mark" : " without a mark");
            }
        }
    }
}

TEST(PlaylistFormats, NoEntryWithANulCharacterIsTakenOrSaved)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the full length of each literal; a view made from a plain pointer would
    // end at the first NUL. A NUL in a path costs the entry, while one in a title costs just the
    // title. In the last case the line of NULs also uses up the description before it, so c gets U
    // and not T.
    const std::pair<std::string_view, Lines> m3u[] = {
        {"a\nb\0c\nd"sv, {L"D:\\L\\a", L"D:\\L\\d"}},
        {"#EXTINF:5,T\0\nb\n"sv, {L"D:\\L\\b"}}, // the path stays, without the title
        {"\xEF\xBB\xBF#EXTINF:5,T\n\0\0\0\0\n#EXTINF:6,U\nc\n"sv, {L"D:\\L\\c|U|6"}},
    };
    for (const auto& [contents, expected] : m3u)
        EXPECT_EQ(Describe(ReadM3u(contents, kFolder)), expected) << contents;

    // File1 is dropped for the NUL in its path. Title2 is unusable, so the path of b stands in for
    // it.
    EXPECT_EQ(Describe(ReadPls("[playlist]\nNumberOfEntries=2\nFile1=a\0\nFile2=b\nVersion=2\nTitle2=\0"sv, kFolder)),
              Lines{L"D:\\L\\b|D:\\L\\b|-1"});
    EXPECT_EQ(Describe(ReadWpl("<media src=\"a\0\"/>\n<media src=\"b\"/>"sv, kFolder)), Lines{L"D:\\L\\b"});

    // The first entry has the NUL in its path and is not written at all. The second has it in its
    // title and is written as a path line alone.
    const Entries entries{std::make_shared<PlaylistEntry>(L"C:\\a\0b"s, L"A", 1),
                          std::make_shared<PlaylistEntry>(L"C:\\b.mp3", L"B\0"s, 2)};
    EXPECT_EQ(WriteM3u(entries, M3uEncoding::Ansi), "#EXTM3U\r\nC:\\b.mp3\r\n");
}

TEST(PlaylistFormats, TheCurrentPlaylistKeepsWhatCanBeReadOfADamagedFileAndSaysSo)
{
    const Entries entries{std::make_shared<PlaylistEntry>(L"C:\\a.mp3", L"A", 10),
                          std::make_shared<PlaylistEntry>(L"C:\\\u0416.mp3", L"B", 20),
                          std::make_shared<PlaylistEntry>(L"C:\\c.mp3", L"C", 30)};
    const std::string whole = WriteM3u(entries, M3uEncoding::Utf8);
    // Offsets of the second and third description lines, from which the cases below place their
    // damage.
    const std::size_t second = whole.find("#EXTINF:20"), third = whole.find("#EXTINF:30");
    const Lines all{L"C:\\a.mp3|A|10", L"C:\\\u0416.mp3|B|20", L"C:\\c.mp3|C|30"};
    // Works on a copy, so each case starts from the undamaged file.
    const auto replaced = [&](std::size_t at, std::size_t count, const std::string& bytes) {
        return std::string{whole}.replace(at, count, bytes);
    };
    struct Case
    {
        const char* damage;
        std::string contents;
        Lines expected;
        bool damaged;
    };
    // The offsets are counted back from known lines. At third - 6 the second path has lost ".mp3"
    // and its line end; the last 5 bytes of the file are "mp3" and the line end. The 12 NULs cover
    // "#EXTINF:20,B" exactly, so that path survives without its title. The 4 bad bytes fall on the
    // backslash, the two-byte letter and the dot. A path with no line end counts as cut and is
    // dropped, since a shortened path would name another file.
    const Case cases[] = {
        {"none", whole, all, false},
        {"empty", "", {}, false},
        {"all NUL bytes", std::string(whole.size(), '\0'), {}, true},
        {"NUL bytes at its end", whole + std::string(4096, '\0'), all, true},
        {"cut in a path", whole.substr(0, third - 6), {all[0]}, true},
        {"cut in its last path", whole.substr(0, whole.size() - 5), {all[0], all[1]}, true},
        {"NUL bytes over a title",
         replaced(second, 12, std::string(12, '\0')),
         {all[0], L"C:\\\u0416.mp3", all[2]},
         true},
        {"bad bytes over a path", replaced(third - 9, 4, "\xFF\xC0\x80\xFE"), {all[0], all[2]}, true},
        {"a title without its path", whole + "#EXTINF:40,D\r\n", all, true},
        {"its mark lost", whole.substr(3), all, false},
        {"none, in UTF-16",
         Utf16(u"#EXTINF:10,A\r\nC:\\a.mp3\r\nC:\\\u0416.mp3\r\n", Utf16Order::BigEndian, false),
         {all[0], L"C:\\\u0416.mp3"},
         false},
        {"cut, in UTF-16",
         Utf16(u"#EXTINF:10,A\r\nC:\\a.mp3\r\nC:\\\u0416", Utf16Order::LittleEndian, true),
         {all[0]},
         true},
    };
    for (const Case& test : cases)
    {
        const M3uReading reading = ReadOwnM3u(test.contents, kFolder, M3uEncoding::Utf8);
        EXPECT_EQ(Describe(reading.entries), test.expected) << test.damage;
        // The flag is checked apart from the entries, as damage need not cost one: after NULs at
        // the end, or a last title without its path, all three entries are there and the file is
        // still reported as damaged.
        EXPECT_EQ(reading.damaged, test.damaged) << test.damage;
    }
    // The byte C9 is not valid UTF-8 here, but with ANSI as the expected encoding it is an
    // ordinary letter and no sign of damage.
    EXPECT_FALSE(ReadOwnM3u("C:\\\xC9.mp3\r\n", kFolder, M3uEncoding::Ansi).damaged) << "the file of earlier versions";
}

// A file of each format as it is written, entry by entry, and what each entry reads as.
struct Written
{
    std::string bytes;
    std::vector<std::pair<std::size_t, std::size_t>> spans; // of each entry's lines, with their line ends
    Lines entries;

    // Without an entry the lines are a header or footer: they join the bytes but get no span.
    // Spans and entries grow together, so one index serves both.
    void Add(std::string_view lines, std::wstring entry = {})
    {
        if (!entry.empty())
        {
            // Taken before the lines are appended, while the size of the bytes is still the offset
            // at which they will start.
            spans.emplace_back(bytes.size(), bytes.size() + lines.size());
            entries.push_back(std::move(entry));
        }
        bytes += lines;
    }
};

// Cut anywhere, or with any one byte changed or lost, a playlist keeps every entry that lies wholly before the cut, or
// whose lines (and the line end before them) the change does not touch.
TEST(PlaylistFormats, DamageCostsOnlyTheEntriesThatItTouches)
{
    // The raw bytes as they stand in the files; the array below holds the path that each must read
    // as, in the same order.
    const std::string names[] = {"a.mp3", "\xD0\x96.mp3", "E:\\c d.mp3", "sub\\e.ogg", "f.flac"};
    const std::wstring paths[] = {L"D:\\L\\a.mp3", L"D:\\L\\\u0416.mp3", L"E:\\c d.mp3", L"D:\\L\\sub\\e.ogg",
                                  L"D:\\L\\f.flac"};
    Written m3u, own, pls, wpl;
    m3u.Add("#EXTM3U\r\n");
    own.Add("\xEF\xBB\xBF#EXTM3U\r\n");
    pls.Add("[playlist]\r\nNumberOfEntries=5\r\nVersion=2\r\n");
    wpl.Add("<?wpl version=\"1.0\"?>\r\n<smil><body><seq>\r\n");
    for (int i = 0; i < 5; ++i)
    {
        const std::string number = std::to_string(i + 1);
        const std::wstring title = L"T" + std::to_wstring(i + 1);
        // For the first entry this is "D:\L\a.mp3|T1|10". The three formats that carry titles and
        // lengths share it, while WPL is given the path alone.
        const std::wstring described = paths[i] + L"|" + title + L"|" + std::to_wstring(10 * (i + 1));
        const std::string m3uLines =
            "#EXTINF:" + std::to_string(10 * (i + 1)) + ",T" + number + "\r\n" + names[i] + "\r\n";
        m3u.Add(m3uLines, described);
        own.Add(m3uLines, described);
        pls.Add("File" + number + "=" + names[i] + "\r\nTitle" + number + "=T" + number + "\r\nLength" + number + "=" +
                    std::to_string(10 * (i + 1)) + "\r\n",
                described);
        wpl.Add("<media src=\"" + names[i] + "\" tid=\"{" + number + "}\"/>\r\n", paths[i]);
    }
    wpl.Add("</seq></body></smil>\r\n");

    using Reader = std::function<Entries(std::string_view)>;
    // Wraps each reader to take only the bytes, so that the loop below can treat them alike. The
    // files are held by reference and must outlive this table.
    const std::tuple<const char*, const Written&, Reader> formats[] = {
        {"M3U", m3u, [](std::string_view bytes) { return ReadM3u(bytes, kFolder); }},
        {"current playlist", own,
         [](std::string_view bytes) { return ReadOwnM3u(bytes, kFolder, M3uEncoding::Utf8).entries; }},
        {"PLS", pls, [](std::string_view bytes) { return ReadPls(bytes, kFolder); }},
        {"WPL", wpl, [](std::string_view bytes) { return ReadWpl(bytes, kFolder); }},
    };
    for (const auto& [name, file, read] : formats)
    {
        SCOPED_TRACE(name);
        // The undamaged file has to read as expected first, or a missing entry later on would
        // prove nothing about the damage. A failure here ends the whole test.
        ASSERT_EQ(Describe(read(file.bytes)), file.entries);
        const auto expectKept = [&](std::string_view damaged, const std::function<bool(std::size_t)>& untouched,
                                    const std::string& how) {
            // Looks only for the untouched entries, compared with their title and length. Touched
            // entries may vanish or change, and extra ones may turn up, without failing the check.
            const Lines kept = Describe(read(damaged));
            for (std::size_t entry = 0; entry < file.entries.size(); ++entry)
            {
                if (untouched(entry))
                {
                    EXPECT_NE(std::ranges::find(kept, file.entries[entry]), kept.end()) << how << ": entry " << entry;
                }
            }
        };
        // Runs from the empty file to the whole one. An entry must survive once its last line end
        // lies before the cut.
        for (std::size_t cut = 0; cut <= file.bytes.size(); ++cut)
            expectKept(
                std::string_view{file.bytes}.substr(0, cut),
                [&](std::size_t entry) { return file.spans[entry].second <= cut; }, "cut at " + std::to_string(cut));

        // Past the header: a PLS whose section or version is changed is another playlist.
        for (std::size_t at = file.spans.front().first; at < file.bytes.size(); ++at)
        {
            const auto untouched = [&](std::size_t entry) {
                // The two bytes ahead of an entry are the line end before it, and a change there
                // can join it to the previous line. For an entry that starts at 100, a change at
                // 98 or 99 touches it and one at 97 does not.
                return at + 2 < file.spans[entry].first || at >= file.spans[entry].second;
            };
            // Bytes that mean something to one format or another: line ends, the comment sign,
            // quotes and markup, besides a NUL, a plain letter and a byte that is never valid in
            // UTF-8.
            for (const char byte : {'\0', 'x', '\n', '\r', '#', '"', '\'', '<', '>', '&', '\xFF'})
                expectKept(std::string{file.bytes}.replace(at, 1, 1, byte), untouched,
                           "byte " + std::to_string(static_cast<unsigned char>(byte)) + " at " + std::to_string(at));
            // Losing a byte moves everything after it, but the spans refer to the undamaged file
            // and entries are compared by content, so the same test of what is untouched holds.
            expectKept(std::string{file.bytes}.erase(at, 1), untouched, "lost at " + std::to_string(at));
        }
    }
}

} // namespace
} // namespace ovra::test
