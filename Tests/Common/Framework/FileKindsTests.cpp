/*
 * Checks which paths count as playable under a list of formats, and which as playlist files.
 */
#include "Framework/FileKinds.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

TEST(FileKinds, ExtensionsMatchWholeAndInAnyCase)
{
    const FormatList formats{{L"*.mp2;*.mp3", L""}, {L"*.flac", L""}};
    for (const wchar_t* path : {L"C:\\a.MP3", L"a.mp2", L"\\\\?\\C:\\a.flac", L"https://h/page.php", L"host:8000"})
        EXPECT_TRUE(IsPlayable(path, formats)) << path;
    // "a.mp" and "a.fla" are only beginnings of listed extensions, and in "x.mp3\a" the extension
    // belongs to a folder.
    for (const wchar_t* path : {L"C:\\a.mp", L"C:\\a.fla", L"C:\\x.mp3\\a", L"\\\\?\\C:\\a.jpg", L""})
        EXPECT_FALSE(IsPlayable(path, formats)) << path;
    EXPECT_TRUE(IsPlaylistFile(L"C:\\A.M3U8"));
    EXPECT_FALSE(IsPlaylistFile(L"http://h/a.pls"));
}

} // namespace
} // namespace ovra::test
