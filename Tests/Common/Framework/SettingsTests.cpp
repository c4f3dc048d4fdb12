#include "Base/Encoding.h"
#include "Framework/Settings/SettingsDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

namespace ovra {
namespace {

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
    document.SetValue(L".ovra..CORE.crossfade.", L"true");
    document.SetValue(L"Loose", L"not written");
    EXPECT_FALSE(document.SetValue(L"..", L"no segment"));

    EXPECT_EQ(document.WriteText(),
              "\xEF\xBB\xBF<Ovra Volume=\"0.50\">\r\n\t<Core Crossfade=\"true\" />\r\n</Ovra>\r\n");
}

TEST(Settings, ValuesReadBackAsWritten)
{
    for (const wchar_t* value : {L"<\"%TITL\">", L"\"", L"a \" // b", L"&lt; stays", L"<&lt;&amp;", L"&\"",
                                 L"http://a.example/b c?d=e/", L"\u0416\U0001F3B5"})
    {
        SettingsDocument document;
        document.SetValue(L"A.Value", value);
        document.SetValue(L"A.After", L"intact");
        const SettingsDocument reread = Read(document.WriteText());
        EXPECT_EQ(reread.GetValue(L"A.Value"), value);
        EXPECT_EQ(reread.GetValue(L"A.After"), L"intact") << WideToUtf8(value);
    }
}

TEST(Settings, HandEditedAndOlderFilesAreUnderstood)
{
    using namespace std::string_view_literals;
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
        {"\xEF\xBB\xBF", L"", true},
        {"\xEF\xBB\xBF<A><B C=\"caf\xE9\" /></A>", L"caf\uFFFD", false},
        {"</X></Y><A><B C=\"unclosed\">", L"unclosed", false},
        {"<A><B C=\"shut\" /></B></A>", L"shut", false},
        {"<A></B><B C=\"after a stray end\" /></A>", L"after a stray end", false},
        {"<A>text<B C=\"after text\" /></A>", L"after text", false},
        {"<A><B C=\"cut\" D=\"in the mid", L"cut", false},
        {"<A><B C=\"nul\0s\" /></A>"sv, L"nuls", false},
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
    const std::string text = written.substr(kUtf8Mark.size());

    using Damage = std::function<std::string()>;
    const auto at = [&](std::string_view landmark) {
        const std::size_t position = written.find(landmark);
        EXPECT_NE(position, std::string::npos) << landmark;
        return position;
    };
    const auto cutAfter = [&](std::string_view landmark) {
        return [=] { return written.substr(0, at(landmark) + landmark.size()); };
    };
    const auto replace = [&](std::string_view landmark, std::string bytes) {
        return [=] { return std::string{written}.replace(at(landmark), landmark.size(), bytes); };
    };
    const auto overwrite = [&](std::string_view landmark, std::string bytes) {
        return [=] { return std::string{written}.replace(at(landmark), bytes.size(), bytes); };
    };
    const auto utf16 = [&](bool bigEndian, bool mark) {
        return [=] {
            std::string bytes = mark ? "\xFF\xFE" : "";
            for (const wchar_t unit : Utf8ToWide(text))
                bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
            for (std::size_t i = 0; bigEndian && i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
            return bytes;
        };
    };
    std::minstd_rand random{7};
    std::string noise(written.size(), '\0');
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    constexpr char kBadBytes[] =
        "\0\xFF\"<zq/>\x01\x80//\"\0\xC3(\x1B>\"=<\0\0/\xFE\xFF\"a\"b\0\x7F<</// \"\">\x90\0\xE2\x82";
    const std::string_view badBlock{kBadBytes, sizeof(kBadBytes) - 1};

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
    };
    for (const auto& [name, damage, lost] : cases)
    {
        SCOPED_TRACE(name);
        const std::string contents = damage();
        SettingsDocument document;
        EXPECT_EQ(document.ReadText(contents), contents == written || std::string_view{name}.starts_with("UTF-16"));
        for (const auto& [key, value] : stored)
        {
            const std::wstring read = document.GetValue(key);
            if (std::ranges::count(lost, key) > 0)
                EXPECT_TRUE(read.empty() || read == value) << WideToUtf8(key) << " = " << WideToUtf8(read);
            else
                EXPECT_EQ(read, value) << WideToUtf8(key);
        }
    }
}

TEST(Settings, EndlessNestingNeitherOverflowsTheStackNorHidesWhatFollows)
{
    std::string contents;
    for (const char* tag : {"<Deep>", "</Deep>"})
        for (int i = 0; i < 100'000; ++i)
            contents += tag;
    EXPECT_EQ(Read(Read(contents + "<A B=\"found\" />").WriteText()).GetValue(L"A.B"), L"found");
}

TEST(Settings, EarlierIdentifiersAreRenamedButNotInsidePaths)
{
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
