/*
 * Passes text straight to SettingsDocument and ParseSettings, without files, and compares what is
 * read, written and renamed. Values are looked up by dotted path, and the reader also tells
 * whether the text was whole. The damage tests spoil the bytes of a text that WriteText produced
 * and hold each reading against the untouched original: a value near the damage may vanish, but it
 * may not turn into another. Later tests limit the time that reading takes, go through very deep
 * nesting and rename old identifiers.
 */
#include "Base/Encoding.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Framework/Settings/SettingsFormat.h"
#include "Support/WrittenSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>

namespace ovra {
namespace {

// Drops the result of ReadText, which tells whether the text was whole, for tests where only the
// values matter.
SettingsDocument Read(std::string_view contents)
{
    SettingsDocument document;
    document.ReadText(contents);
    return document;
}

TEST(Settings, LeavesAreWrittenAsAttributesUnderTheirFirstSpelling)
{
    SettingsDocument document;
    document.SetValue(L"Ovra.Core.Crossfade", L"false");
    document.SetValue(L"Ovra.Volume", L"0.50");
    // Empty segments are skipped and case is ignored, so this path reaches the node made by the
    // first call and replaces "false". The node keeps the spelling "Core.Crossfade".
    document.SetValue(L".ovra..CORE.crossfade.", L"true");
    // A value at the top level has no element around it that could carry it as an attribute.
    document.SetValue(L"Loose", L"not written");
    EXPECT_FALSE(document.SetValue(L"..", L"no segment"));

    // Volume was set after Crossfade but comes out first, because it belongs in the tag of Ovra,
    // while Core is an element inside it.
    EXPECT_EQ(document.WriteText(),
              "\xEF\xBB\xBF<Ovra Volume=\"0.50\">\r\n\t<Core Crossfade=\"true\" />\r\n</Ovra>\r\n");
}

TEST(Settings, ValuesReadBackAsWritten)
{
    // These hold quotes, comment marks, tags and entities that a reader could take for markup, and
    // a character that needs two UTF-16 units.
    for (const wchar_t* value : {L"<\"%TITL\">", L"\"", L"a \" // b", L"&lt; stays", L"<&lt;&amp;", L"&\"",
                                 L"http://a.example/b c?d=e/", L"\u0416\U0001F3B5"})
    {
        SettingsDocument document;
        document.SetValue(L"A.Value", value);
        // A second value shows whether the first one ran past its closing quote or swallowed its
        // neighbour.
        document.SetValue(L"A.After", L"intact");
        const SettingsDocument reread = Read(document.WriteText());
        EXPECT_EQ(reread.GetValue(L"A.Value"), value);
        EXPECT_EQ(reread.GetValue(L"A.After"), L"intact") << WideToUtf8(value);
    }
}

TEST(Settings, HandEditedAndOlderFilesAreUnderstood)
{
    using namespace std::string_view_literals;
    // An empty attribute gives way to a later one of the same name, but a filled one does not: of
    // "", "second" and "third" the result is "second". A line break inside a value reads as one
    // space. The byte E9 alone reads as "é" in a text without a mark, but after the UTF-8 mark it
    // is an error and becomes U+FFFD, and the text no longer counts as whole.
    const struct
    {
        std::string_view contents;
        const wchar_t* value; // of "A.B.C"
        bool whole;
    } cases[] = {
        {"<A>\r\n// <B C=\"comment\" />\r\n<B C=\"x//y\" /></A>", L"x//y", true},
        {"<A><B C=\"\" /><B C=\"second\" /><B C=\"third\" /></A>", L"second", true},
        {"<A><B C=\"a\"\"b&quot;\" /></A>", L"a\"\"b&quot;", true},
        {"<A><B C=\"one\r\ntwo\" /></A>", L"one two", true},
        {"<A><B C=\"caf\xE9\" /></A>", L"caf\u00e9", true},
        {"<A><B C= /></A>", L"", true},
        {"\xEF\xBB\xBF", L"", false},
        {"\xEF\xBB\xBF \r\n\t// <A><B C=\"commented out\" /></A>\r\n", L"", false},
        {"\xEF\xBB\xBF \r\n// <A><B C=\"commented out\" /></A>\r\n", L"", false},
        {"\xEF\xBB\xBF<A><B C=\"caf\xE9\" /></A>", L"caf\uFFFD", false},
        {"</X></Y><A><B C=\"unclosed\">", L"unclosed", false},
        {"<A><B C=\"shut\" /></B></A>", L"shut", false},
        {"<A></B><B C=\"after a stray end\" /></A>", L"after a stray end", false},
        {"<A>text<B C=\"after text\" /></A>", L"after text", false},
        {"<A><B C=\"cut\" D=\"in the mid", L"cut", false},
        {"<A><B C=\"nul\0s\" /></A>"sv, L"", false}, // a NUL breaks the value, which is not joined up
        {"\xFF\xFE<\0A\0>\0<\0B\0 \0C\0=\0\"\0\x16\x04\"\0/\0>\0<\0/\0A\0>\0"sv, L"\u0416", true},
        {"\xFF\xFE<\0A\0>\0<\0B\0 \0C\0=\0\"\0\x16\x04\"\0/\0>\0<"sv, L"\u0416", false},
        {"", L"", false},
    };
    for (const auto& [contents, value, whole] : cases)
    {
        SettingsDocument document;
        EXPECT_EQ(document.ReadText(contents), whole) << contents;
        EXPECT_EQ(document.GetValue(L"A.B.C"), value) << contents;
    }
}

// A file as the program writes it, and what a disk, a sync tool or an editor may make of it. Whatever was damaged is
// lost, but nothing else, and no value reads as something that was never stored.
TEST(Settings, ADamagedFileKeepsEverythingThatCanBeRead)
{
    const std::wstring frontX = L"Ovra.Components.frontpanel.Settings.Window.x";
    const std::wstring frontShown = L"Ovra.Components.frontpanel.Settings.Window.visible";
    const std::wstring listShown = L"Ovra.Components.songbook.Settings.Window.visible";
    const std::wstring listSkin = L"Ovra.Components.songbook.Settings.Skin";
    const std::wstring shelfShown = L"Ovra.Components.shelf.Settings.Window.visible";
    const std::wstring volume = L"Ovra.Core.Settings.Volume";
    const std::wstring lastFile = L"Ovra.Core.Settings.LastFile";
    const std::wstring crossfade = L"Ovra.Core.Settings.Core.Crossfade";
    const std::wstring autoUpdate = L"Ovra.Core.Settings.Core.AutoUpdate";
    const std::wstring hotKeys = L"Ovra.Core.Settings.HotKeys.Count";
    const std::wstring hotKey = L"Ovra.Core.Settings.HotKeys.0.Action";
    // The order here decides the order in the written text, and the landmarks below rely on it: a
    // cut inside the window of "frontpanel" also loses "songbook" and "shelf", which follow it.
    const std::vector<std::pair<std::wstring, std::wstring>> stored = {
        {volume, L"0.25"},     {lastFile, L"C:\\M\u00fcsic\\\u0416.mp3"},
        {crossfade, L"false"}, {autoUpdate, L"false"},
        {hotKeys, L"1"},       {hotKey, L"-12345"},
        {frontX, L"100"},      {frontShown, L"true"},
        {listShown, L"true"},  {listSkin, L"http://a.example/b.zip"},
        {shelfShown, L"true"},
    };
    std::vector<std::wstring> everything;
    for (const auto& [key, value] : stored)
        everything.push_back(key);
    SettingsDocument original;
    for (const auto& [key, value] : stored)
        original.SetValue(key, value);
    const std::string written = original.WriteText();
    // The UTF-16 cases are encoded from the text without its UTF-8 mark, as they bring their own
    // mark or none.
    const std::string text = written.substr(kUtf8Mark.size());

    using Damage = std::function<std::string()>;
    // The first occurrence counts, so a landmark has to be long enough not to match earlier in the
    // text. One that is missing is reported by name.
    const auto at = [&](std::string_view landmark) {
        const std::size_t position = written.find(landmark);
        EXPECT_NE(position, std::string::npos) << landmark;
        return position;
    };
    // The helpers return closures that run later, in the loop over the cases. They copy the
    // landmark as a view, which holds because the landmarks are literals.
    const auto cutAfter = [&](std::string_view landmark) {
        return [=] { return written.substr(0, at(landmark) + landmark.size()); };
    };
    // Swaps the landmark for other bytes, so the text may grow or shrink and what follows moves.
    const auto replace = [&](std::string_view landmark, std::string bytes) {
        return [=] { return std::string{written}.replace(at(landmark), landmark.size(), bytes); };
    };
    // Here the landmark only marks the start, and as many bytes are covered as are given, so the
    // length stays the same. Two NULs at `25"` wipe out the digits and leave the quote standing.
    const auto overwrite = [&](std::string_view landmark, std::string bytes) {
        return [=] { return std::string{written}.replace(at(landmark), bytes.size(), bytes); };
    };
    const auto utf16 = [&](bool bigEndian, bool mark) {
        return [=] {
            std::string bytes = mark ? "\xFF\xFE" : "";
            for (const wchar_t unit : Utf8ToWide(text))
                bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
            // Swapping each pair turns the text big-endian, and the mark with it: FF FE becomes FE
            // FF.
            for (std::size_t i = 0; bigEndian && i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
            return bytes;
        };
    };
    // With a fixed seed the noise is the same in each run, so a failure can be repeated.
    std::minstd_rand random{7};
    std::string noise(written.size(), '\0');
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    constexpr char kBadBytes[] =
        "\0\xFF\"<zq/>\x01\x80//\"\0\xC3(\x1B>\"=<\0\0/\xFE\xFF\"a\"b\0\x7F<</// \"\">\x90\0\xE2\x82";
    // The block contains NULs, so its length comes from the array and not from a search for the
    // end. One is taken off for the terminator that the literal adds.
    const std::string_view badBlock{kBadBytes, sizeof(kBadBytes) - 1};

    // The keys in `lost` are those that the damage may cost. A stored key that is not listed must
    // read back unchanged, so an entry too many weakens the case and one too few fails it.
    const struct
    {
        const char* name;
        Damage damage;
        std::vector<std::wstring> lost;
    } cases[] = {
        {"whole", [&] { return written; }, {}},
        {"UTF-16, little-endian", utf16(false, true), {}},
        {"UTF-16, big-endian", utf16(true, true), {}},
        {"UTF-16 without a mark, little-endian", utf16(false, false), {}},
        {"UTF-16 without a mark, big-endian", utf16(true, false), {}},
        {"cut in half", cutAfter("<Window x=\"100\" vis"), {frontShown, listShown, listSkin, shelfShown}},
        {"cut in a value", cutAfter("<Window x=\"10"), {frontX, frontShown, listShown, listSkin, shelfShown}},
        {"empty", [] { return std::string{}; }, everything},
        {"NUL bytes throughout", [&] { return std::string(written.size(), '\0'); }, everything},
        {"random bytes", [&] { return noise; }, everything},
        {"one '/' lost from an element", replace("\"false\" />", "\"false\" >"), {}},
        {"one '/' lost from a closing tag", replace("</frontpanel>", "<frontpanel>"), {}},
        {"one '/' lost from the last element of a list", replace("\"-12345\" />", "\"-12345\" >"), {}},
        {"one '<' lost", replace("<HotKeys", "HotKeys"), {}},
        {"one '>' lost", replace("<Settings>", "<Settings"), {}},
        {"one '\"' lost", replace("Crossfade=\"", "Crossfade="), {crossfade, autoUpdate}},
        {"a block of bad bytes", overwrite("Count=\"1\">", std::string{badBlock}), {hotKeys, hotKey}},
        {"a block of NUL bytes", overwrite("n=\"http", std::string(40, '\0')), {listSkin, listShown}},
        {"NUL bytes over the end of a value", overwrite("25\"", std::string(2, '\0')), {volume, lastFile}},
        {"NUL bytes inside a path", overwrite("sic", std::string(3, '\0')), {lastFile}},
        {"junk holding a '>' over a window's parent",
         overwrite("ettings Skin", "ab#$%>&*()_+cd\"ef=gh!@xy"),
         {listSkin}},
    };
    // Every value that a reading keeps, at a path where the original holds another. An empty one reads as none.
    const auto differing = [&](std::string_view contents) {
        std::vector<std::string> found;
        // A lambda cannot call itself by name, so it receives itself as an argument. The path
        // grows by one name per level, and top-level names get no leading dot.
        const auto walk = [&](const auto& self, const SettingsNode& node, const std::wstring& path) -> void {
            for (const SettingsNode& child : node.GetChildren())
            {
                const std::wstring key = path.empty() ? child.GetName() : path + L'.' + child.GetName();
                // Looking the key up in the original also catches a value that was moved: under a
                // path where nothing was stored the original answers with an empty string, which
                // differs from what was found.
                if (!child.GetValue().empty() && original.GetValue(key) != child.GetValue())
                    found.push_back(WideToUtf8(key + L" = " + child.GetValue()));
                self(self, child, key);
            }
        };
        walk(walk, ParseSettings(contents).root, L"");
        return found;
    };
    for (const auto& [name, damage, lost] : cases)
    {
        SCOPED_TRACE(name);
        const std::string contents = damage();
        SettingsDocument document;
        // Only the untouched text and its UTF-16 forms count as whole. The other cases must report
        // damage, even those that lose no value.
        EXPECT_EQ(document.ReadText(contents), contents == written || std::string_view{name}.starts_with("UTF-16"));
        for (const auto& [key, value] : stored)
        {
            const std::wstring read = document.GetValue(key);
            // A listed key may still be read, as some damage leaves it intact, but then it must
            // have its stored value.
            if (std::ranges::count(lost, key) > 0)
                EXPECT_TRUE(read.empty() || read == value) << WideToUtf8(key) << " = " << WideToUtf8(read);
            else
                EXPECT_EQ(read, value) << WideToUtf8(key);
        }
        EXPECT_EQ(differing(contents), std::vector<std::string>{});
    }

    // NUL bytes anywhere after the mark: whatever they break is dropped, not joined up into a value never stored.
    for (const std::size_t length : {1, 2, 3, 8, 40, 120})
    {
        // The window of NULs slides on by one byte at a time and stops where it would pass the
        // end, so the text keeps its length and each position gets its turn.
        for (std::size_t start = kUtf8Mark.size(); start + length <= written.size(); ++start)
        {
            const std::string contents = std::string{written}.replace(start, length, std::string(length, '\0'));
            EXPECT_EQ(differing(contents), std::vector<std::string>{}) << length << " NUL bytes at " << start;
        }
    }

    // Every cut keeps every value that lies wholly before it, and every changed or deleted byte every value outside
    // the tag that it touches.
    const std::vector<test::WrittenValue> values = test::ValuesOf(written);
    // Makes sure that the helper found each stored value in the text. One that it missed would go
    // unchecked below.
    ASSERT_EQ(values.size(), stored.size());
    std::vector<std::string> lostToDamage;
    // The failures are gathered in one list and compared once, so that a fault shows as a list of
    // damages and keys.
    test::ForEachDamage(written, [&](const std::string& contents, const test::Damage& damage) {
        const SettingsDocument read = Read(contents);
        for (const test::WrittenValue& value : values)
        {
            const std::wstring key = Utf8ToWide(value.key);
            // Values that the damage touches are passed over, and the others must equal the
            // original.
            if (damage.Spares(value) && read.GetValue(key) != original.GetValue(key))
                lostToDamage.push_back(damage.Describe() + ": " + value.key);
        }
    });
    EXPECT_EQ(lostToDamage, std::vector<std::string>{});
}

// Where quotes do not pair, only the attributes that are whole on their own are taken, whatever stands between them.
TEST(Settings, ALostQuoteCostsOnlyItsAttribute)
{
    // In `Volume="0.37 Balance="0" Pan="left"` there are five quotes, so one has lost its partner.
    // Volume would run on into the name Balance and is dropped, while Balance and Pan each have a
    // name, an equals sign and two quotes of their own.
    const struct
    {
        std::string_view tag;
        std::map<std::wstring, std::wstring> attributes;
    } cases[] = {
        {R"(<A LastFile="C:\My Music\a b.mp3 Volume="0.25" Format="%artist% - %title%">)",
         {{L"Volume", L"0.25"}, {L"Format", L"%artist% - %title%"}}},
        {R"(<A Volume="0.37 Balance="0" Pan="left" />)", {{L"Balance", L"0"}, {L"Pan", L"left"}}},
        {R"(<A Volume=0.37" Balance="0" Pan="left" />)", {{L"Balance", L"0"}, {L"Pan", L"left"}}},
        {R"(<A Skin="http://a.example/b.zip Volume="0.37" Pan="left" />)", {{L"Volume", L"0.37"}, {L"Pan", L"left"}}},
        {R"(<A Format=&"&lt;b&gt; Volume="0.37" Title=&"&lt;i&gt;" />)", {{L"Volume", L"0.37"}, {L"Title", L"<i>"}}},
        {R"(<A Base="abc= Volume="0.37" />)", {{L"Volume", L"0.37"}}},
        {R"(<A Vol"ume="0.37" Pan="left" />)", {{L"Pan", L"left"}}},
    };
    for (const auto& [tag, attributes] : cases)
    {
        // An element after it, inside it or beside it, is read as it stands.
        const bool empty = tag.ends_with("/>");
        // A tag that closes itself gets B as a sibling, and an open one gets it as a child. Hence
        // two elements at the top in the first case and one in the second, and the paths "B.C" and
        // "A.B.C".
        const std::string contents =
            std::string{tag} + (empty ? "\r\n<B C=\"after\" />" : "\r\n\t<B C=\"after\" />\r\n</A>");
        const ParsedSettings parsed = ParseSettings(contents);
        EXPECT_FALSE(parsed.whole) << tag;
        ASSERT_EQ(parsed.root.GetChildren().size(), empty ? 2u : 1u) << tag;
        std::map<std::wstring, std::wstring> read;
        for (const SettingsNode& child : parsed.root.GetChildren().front().GetChildren())
        {
            // Attributes and elements are both child nodes. In an open tag B stands among them,
            // and having a child of its own it is no leaf, so it is left out of the comparison.
            if (child.IsLeaf())
                read.emplace(child.GetName(), child.GetValue());
        }
        EXPECT_EQ(read, attributes) << tag;
        EXPECT_EQ(Read(contents).GetValue(empty ? L"B.C" : L"A.B.C"), L"after") << tag;
    }
}

TEST(Settings, NamesThatWouldNotReadBackAreNotWritten)
{
    SettingsDocument document;
    // Each of these names holds a character that would end the name or break the tag: a space, a
    // tab, a control character or a piece of markup.
    for (const wchar_t* name : {L"A.B C", L"A.B=C", L"A.B\"C", L"A.B<C", L"A.B>C", L"A.B/C", L"A.B\tC", L"A.B\u0001"})
        document.SetValue(name, L"not written");
    // Here the bad name is that of an element, so the value below it is left out too, though its
    // own name is good.
    document.SetValue(L"A.B C.D", L"not written either");
    document.SetValue(L"A.Kept-Name_1", L"written");
    document.SetValue(L"A.\u0416", L"written");

    const std::string written = document.WriteText();
    // Letters beyond ASCII are allowed in names: U+0416 is written as the bytes D0 96.
    EXPECT_EQ(written, "\xEF\xBB\xBF<A Kept-Name_1=\"written\" \xD0\x96=\"written\" />\r\n");
    EXPECT_TRUE(SettingsDocument{}.ReadText(written));
}

// A file damaged at its end, or full of ends that name nothing, is read in time in its size.
TEST(Settings, DamageTakesNoLongerToReadThanTheFileIsLong)
{
    // The clock is stopped before the entries are counted, so the time is that of parsing alone.
    // The count goes over each List at the top, since damage can leave more than one.
    const auto secondsToRead = [](const std::string& contents, std::size_t& kept) {
        const auto start = std::chrono::steady_clock::now();
        const ParsedSettings parsed = ParseSettings(contents);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        kept = 0;
        for (const SettingsNode* list : parsed.root.ChildrenNamed(L"List"))
            kept += list->GetChildren().size();
        return seconds.count();
    };
    std::string siblings = "<List>\r\n";
    for (int i = 0; i < 10'000; ++i)
        siblings += "\t<Entry Number=\"" + std::to_string(i) + "\" />\r\n";
    // The list itself is never closed properly. The last ending opens a second List, and were that
    // kept as a child of the first, the count would be 10,001.
    for (const std::string ending : {"</Lis", "</", "</Lixt>\r\n", "</List\r\n", "<List>\r\n"})
    {
        std::size_t kept = 0;
        EXPECT_LT(secondsToRead(siblings + ending, kept), 5.0) << ending;
        EXPECT_EQ(kept, 10'000u) << ending;
    }

    // An element that lost its "/" takes in its siblings of one name, which go back beside it at the end.
    std::string unclosed = "<List>\r\n\t<Parent Number=\"0\">\r\n";
    for (int i = 0; i < 40'000; ++i)
        unclosed += "\t<Entry Number=\"" + std::to_string(i) + "\" />\r\n";
    {
        std::size_t kept = 0;
        EXPECT_LT(secondsToRead(unclosed + "</List>\r\n", kept), 5.0);
        // The 40,000 entries and the Parent that had taken them in, now side by side in the list.
        EXPECT_EQ(kept, 40'001u);
    }

    std::string strays = "<List>\r\n\t<Entry Number=\"1\" />\r\n";
    // Stray ends with and without a tab take turns, so that neither indentation goes untried.
    for (int i = 0; i < 80'000; ++i)
        strays += i % 2 == 0 ? "\t</Stray>\r\n" : "</Stray>\r\n";
    strays += "\t<Entry Number=\"2\" />\r\n</List>\r\n";
    std::size_t kept = 0;
    EXPECT_LT(secondsToRead(strays, kept), 5.0);
    // The second entry is still counted, so none of the stray ends has closed the list.
    EXPECT_EQ(kept, 2u);
}

TEST(Settings, EndlessNestingNeitherOverflowsTheStackNorHidesWhatFollows)
{
    std::string contents;
    // First 100,000 opening tags, then as many closing ones, so the nest is complete and the
    // element after it stands at the top.
    for (const char* tag : {"<Deep>", "</Deep>"})
        for (int i = 0; i < 100'000; ++i)
            contents += tag;
    // The text is read, written and read again, so the writer has to cope with the tree as well as
    // the reader.
    EXPECT_EQ(Read(Read(contents + "<A B=\"found\" />").WriteText()).GetValue(L"A.B"), L"found");
}

TEST(Settings, EarlierIdentifiersAreRenamedButNotInsidePaths)
{
    // An old identifier appears as an element name, as a whole value and as a folder in a path.
    // The frontpanel element is already there under the new name when prisminterface is to be
    // renamed to it.
    SettingsDocument document =
        Read("<C Target=\"rozuviruv\" Path=\"C:\\simpleplaylist\\a.m3u\">"
             "<simpleplaylist X=\"1\" /><prisminterface X=\"old\" /><frontpanel X=\"new\" /></C>");
    document.RenameLegacyIdentifiers();

    EXPECT_EQ(document.GetValue(L"C.songbook.X"), L"1");
    EXPECT_EQ(document.GetValue(L"C.Target"), L"lightshow");
    EXPECT_EQ(document.GetValue(L"C.Path"), L"C:\\simpleplaylist\\a.m3u");
    EXPECT_EQ(document.GetValue(L"C.frontpanel.X"), L"new") << "settings under the current name win";
}

} // namespace
} // namespace ovra
