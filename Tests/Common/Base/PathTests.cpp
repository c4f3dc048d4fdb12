/*
 * Checks path helpers on strings: finding extensions and folders, telling web addresses from drive
 * paths, and catching or mending names that lead outside.
 */
#include "Base/Encoding.h"
#include "Base/Path.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

TEST(Path, ADotInAFolderIsNoExtension)
{
    EXPECT_EQ(ExtensionOf(L"C:\\v1.0\\readme"), L"");
    EXPECT_EQ(WithoutExtension(L"C:\\v1.0/a.b.mp3"), L"C:\\v1.0/a.b");
    EXPECT_EQ(FolderOf(L"song.mp3"), L"");
    EXPECT_TRUE(HasExtension(L"LIST.M3U", {L".pls", L".m3u"}));
}

TEST(Path, AnAddressNeedsASchemeAtItsStart)
{
    EXPECT_TRUE(IsAddress(L"https://radio.example/live"));
    EXPECT_FALSE(IsAddress(L"C://Music/a.mp3"));
    EXPECT_FALSE(IsAddress(L"saved from http://a.mp3"));
}

TEST(Path, OutsideNamesCannotLeadElsewhere)
{
    for (const wchar_t* path : {L"\\\\server\\share\\a.psd", L"//server/a", L"\\??\\C:\\a", L"..\\a", L"a/../../b",
                                L"C:..\\a", L"a\\.. \\b", L"NUL", L"skins\\com1.psd", L"..\\a.zip?b.psd"})
        EXPECT_TRUE(IsEscapingPath(path)) << WideToUtf8(path);
    // A full drive path does not count as escaping. "a..b" has its dots inside a name, and
    // "console" merely begins like the device CON.
    for (const wchar_t* path : {L"thin", L"C:\\Skins\\a.zip?b.psd", L"a..b.psd", L"console.psd"})
        EXPECT_FALSE(IsEscapingPath(path)) << WideToUtf8(path);
    // Separators, colon and newline become one underscore each, while the dots stay.
    EXPECT_EQ(SanitiseFileName(L"..\\a/b:c\n.psd"), L".._a_b_c_.psd");
}

} // namespace
} // namespace ovra
