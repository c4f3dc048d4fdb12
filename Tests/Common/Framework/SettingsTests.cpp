#include "Base/Encoding.h"
#include "Framework/Settings/SettingsDocument.h"

#include <gtest/gtest.h>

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
    const struct
    {
        const char* contents;
        const wchar_t* value; // of "A.B.C"
    } cases[] = {
        {"<A>\r\n// <B C=\"comment\" />\r\n<B C=\"x//y\" /></A>", L"x//y"},
        {"<A><B C=\"\" /><B C=\"second\" /><B C=\"third\" /></A>", L"second"},
        {"</X></Y><A><B C=\"unclosed\">", L"unclosed"},
        {"<A><B C=\"a\"\"b&quot;\" /></A>", L"a\"\"b&quot;"},
        {"<A><B C=\"one\r\ntwo\" /></A>", L"one two"},
        {"<A><B C=\"caf\xE9\" /></A>", L"caf\u00e9"},
        {"\xEF\xBB\xBF<A><B C=\"caf\xE9\" /></A>", L"caf\uFFFD"},
        {"<A><B C= /></A>", L""},
        {"", L""},
    };
    for (const auto& [contents, value] : cases)
        EXPECT_EQ(Read(contents).GetValue(L"A.B.C"), value) << contents;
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
