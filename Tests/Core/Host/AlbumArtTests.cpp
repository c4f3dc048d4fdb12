#include "Host/AlbumArt.h"

#include "Support/HostTools.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

// Pictures are told apart by their width. Each is red above and blue below.
class AlbumArt : public testing::Test
{
protected:
    std::filesystem::path Draw(const std::string& name, int width) const
    {
        RunTool({"convert", "-size", std::to_string(width) + "x16", "xc:red", "xc:blue", "-append", m_folder / name});
        return m_folder / name;
    }

    long WidthFound(std::wstring_view album = L"Album", const char* track = "track.mp3") const
    {
        const std::optional<Cover> cover = FindAlbumArt((m_folder / track).wstring(), album);
        return cover ? cover->width : 0;
    }

    TempFolder m_folder;
};

TEST_F(AlbumArt, IsDecodedUprightInEachFormat)
{
    for (const char* name : {"a.jpg", "a.gif", "a.png"})
    {
        SCOPED_TRACE(name);
        const std::optional<Cover> cover = LoadPictureFromMemory(AsBytes(ReadBytes(Draw(name, 21))));
        ASSERT_TRUE(cover);
        EXPECT_EQ(std::pair(cover->width, cover->height), std::pair(21L, 32L));

        const UniqueDC dc{CreateCompatibleDC(nullptr)};
        const ScopedSelect selected{dc.get(), cover->bitmap.get()};
        EXPECT_GT(GetRValue(GetPixel(dc.get(), 20, 0)), 240);
        EXPECT_GT(GetBValue(GetPixel(dc.get(), 20, 31)), 240);
    }
}

TEST_F(AlbumArt, ThatIsBrokenOrHugeIsRefused)
{
    EXPECT_FALSE(LoadPictureFromMemory({}));
    EXPECT_FALSE(LoadPictureFromMemory(AsBytes("This is no picture.")));

    Ffmpeg({"-f", "lavfi", "-i", "nullsrc=s=6100x6100,format=monob", "-frames:v", 1, m_folder / "huge.png"});
    EXPECT_FALSE(LoadPictureFromMemory(AsBytes(ReadBytes(m_folder / "huge.png"))));
}

TEST_F(AlbumArt, IsSoughtByNameFirstAndByExtensionSecond)
{
    EXPECT_EQ(WidthFound(), 0);

    // Each takes precedence over all before it.
    int width = 0;
    for (const char* name :
         {"my cover art.jpg", "Front Cover.png", "Album.png", "cover.png", "cover.jpg", "folder.gif"})
    {
        Draw(name, ++width);
        EXPECT_EQ(WidthFound(), width) << name;
    }

    m_folder.Write("folder.jpg", "This is no picture.");
    EXPECT_EQ(WidthFound(), width);
}

TEST_F(AlbumArt, IsAFileWhoseNameMatchesInAnyCase)
{
    std::filesystem::create_directories(m_folder / "cover.jpg");
    EXPECT_EQ(WidthFound(), 0);
    Draw("FOLDER.PNG", 3);
    EXPECT_EQ(WidthFound(), 3);
}

TEST_F(AlbumArt, IsNotSoughtWhereAnAlbumTagPointsTo)
{
    Draw("private.png", 5);
    m_folder.Write("music/track.mp3", "");
    EXPECT_EQ(WidthFound(L"private"), 5);
    EXPECT_EQ(WidthFound(L"*"), 0);
    EXPECT_EQ(WidthFound(L"priv?te"), 0);
    EXPECT_EQ(WidthFound(L"..\\private", "music/track.mp3"), 0);
    EXPECT_EQ(WidthFound(L"../private", "music/track.mp3"), 0);
}

} // namespace
} // namespace ovra::test
