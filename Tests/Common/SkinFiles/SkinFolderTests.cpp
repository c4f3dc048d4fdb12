// The files that are kept for and about installed skins.
#include "SkinFiles/SkinFolder.h"

#include "Base/Path.h"
#include "Base/Zip.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"
#include "SkinFiles/SkinStateStore.h"
#include "SkinFixtures/SkinFixtures.h"
#include "Support/HostTools.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

using Names = std::vector<std::wstring>;

SkinStateRecord Record(std::wstring id, float opacity)
{
    return {.opacity = opacity, .id = std::move(id)};
}

class SkinFolder : public testing::Test
{
protected:
    bool Preview(const std::wstring& name, PreviewSource source = PreviewSource::CacheOrRender)
    {
        const Bytes picture(PreviewCell::kByteCount, 77);
        const auto render = [&](const SkinPath&) { return ++renders, PreviewCell{picture}; };
        // A new cache object for each call means that a hit can only come from the file on disk.
        const std::optional<PreviewCell> cell = SkinPreviewCache{skins, user, render}.GetPreview(name, source);
        return cell && cell->bytes == picture;
    }

    // Declared first, because the two paths below are built from it.
    TempFolder root;
    std::wstring skins = AsFolder((root / "Skins").native());
    std::wstring user = AsFolder((root / "User").native());
    int renders = 0;
};

TEST_F(SkinFolder, ListsDocumentsAndThePacksThatHoldAny)
{
    WriteSkin(skins + L"a.PSD", {});
    WritePack(skins + L"b.osf", {{L"font.ttf", {1}}, {L"preview.psd", {1}}, {L"x.psd", {1}}});
    WritePack(skins + L"c.zip", {{L"readme.txt", {1}}});
    WriteSkin(skins + L"d.osk", {1, 2, 3});
    WriteSkin(skins + L"e.psd\\inside.txt", {});

    Names listed;
    for (const SkinListEntry& entry : ListSkins(skins))
        listed.push_back(entry.displayText + L' ' + std::to_wstring(entry.memberCount));
    std::ranges::sort(listed);
    // The pack counts both of its documents. The archive without a document, the file that is no
    // archive and the folder named like a document are left out.
    EXPECT_EQ(listed, (Names{L"a 0", L"b 2"}));

    const std::vector<SkinListEntry> members = ListPackDocuments(skins + L"b.osf");
    ASSERT_EQ(members.size(), 1u);
    // A question mark joins pack and member. It cannot occur in a Windows file name, so it is a
    // clear separator. The preview document is not offered as a member.
    EXPECT_EQ(members[0].name, L"b.osf?x.psd");
}

TEST_F(SkinFolder, APreviewIsRenderedOnceForEachVersionOfItsSkin)
{
    const std::filesystem::path skin = WriteSkin(skins + L"a.psd", {});
    // A miss in this mode must not render, or the count below would be higher.
    EXPECT_FALSE(Preview(L"a.psd", PreviewSource::CacheOnly));
    EXPECT_TRUE(Preview(L"a.psd"));
    EXPECT_TRUE(Preview(L"a.psd", PreviewSource::CacheOnly));
    EXPECT_FALSE(Preview(L"gone.psd"));
    EXPECT_EQ(renders, 1);

    // An independent reader checks the layout: a 16-byte header that ends with the picture size,
    // 128 * 128 * 3 = 49152 in little-endian order, and then a ZIP archive with the entry OTN.
    EXPECT_EQ(Python("import sys, zipfile, struct\n"
                     "head = open(sys.argv[1], 'rb').read(16)\n"
                     "print(head[:2], struct.unpack('<I', head[12:]), len(zipfile.ZipFile(sys.argv[1]).read('OTN')))",
                     {SkinPreviewPath(user, L"a.psd")}),
              "b'OT' (49152,) 49152\n");

    // An older time counts as a new version too, so a skin replaced by an earlier copy also gets a
    // fresh preview.
    last_write_time(skin, last_write_time(skin) - std::chrono::hours{1});
    EXPECT_TRUE(Preview(L"a.psd"));
    EXPECT_EQ(renders, 2);
}

TEST_F(SkinFolder, ACacheFileWithoutAWholePictureIsAMiss)
{
    WriteSkin(skins + L"a.psd", {});
    ASSERT_TRUE(Preview(L"a.psd"));
    const std::wstring file = SkinPreviewPath(user, L"a.psd");
    // The valid header is kept, so that in the cases below just the picture data is at fault.
    const std::string header = ReadBytes(file).substr(0, 16);

    WriteBytes(file, header);
    EXPECT_TRUE(Preview(L"a.psd"));
    // One byte too few and one too many: the size has to match exactly.
    for (const std::size_t size : {PreviewCell::kByteCount - 1, PreviewCell::kByteCount + 1})
    {
        ASSERT_TRUE(WriteZip(file, {{L"OTN", Bytes(size)}}, AsBytes(header)));
        EXPECT_TRUE(Preview(L"a.psd"));
    }
    // The first render, one for the bare header and one for each wrong size.
    EXPECT_EQ(renders, 4);
}

TEST_F(SkinFolder, SharedStateIsMergedAcrossAPackAndKeptBesideALoneDocumentsOwn)
{
    SaveSkinState(user, L"p.zip?a.psd", {Record(L"both", 0.1f), Record(L"", 0.2f), Record(L"onlyA", 0.3f)});
    SaveSkinState(user, L"p.zip?b.psd", {Record(L"both", 0.4f)});
    // The record without an id comes from the document's own file and stands first. Those with ids
    // are shared by the pack: b.psd replaced "both", which moved to the end, and left "onlyA"
    // alone.
    EXPECT_TRUE(LoadSkinState(user, L"p.zip?a.psd") ==
                (SkinState{Record(L"", 0.2f), Record(L"onlyA", 0.3f), Record(L"both", 0.4f)}));

    SaveSkinState(user, L"lone.psd", {Record(L"id", 0.5f), Record(L"", 0.6f)});
    EXPECT_TRUE(LoadSkinState(user, L"lone.psd") == (SkinState{Record(L"", 0.6f), Record(L"id", 0.5f)}));
    // A lone document keeps both kinds in one file. No file exists for b.psd itself, since it
    // saved no record without an id.
    EXPECT_EQ(FilesBelow(StateFolderIn(user)), (Names{L"lone.psd.ost", L"p.zip.ost", L"p.zip_a.psd.ost"}));

    // Saving nothing removes the document's own file, but the shared one stays because other
    // members may use it.
    SaveSkinState(user, L"p.zip?a.psd", {});
    EXPECT_EQ(FilesBelow(StateFolderIn(user)), (Names{L"lone.psd.ost", L"p.zip.ost"}));
}

TEST_F(SkinFolder, DeletingAPackTakesItsStateAndPreviewsButNoOtherSkins)
{
    // The member's name climbs out of its folder, yet its preview and state still have to end up
    // below the user folder.
    const std::wstring pack = WritePack(skins + L"p.zip", {{L"..\\..\\x.psd", {1}}});
    // Its name starts like the file names made for the pack's members, so deleting by a bare
    // prefix would take its preview as well.
    WriteSkin(skins + L"p.zip_other.psd", {});
    for (const wchar_t* name : {L"p.zip", L"p.zip?..\\..\\x.psd", L"p.zip_other.psd"})
        ASSERT_TRUE(Preview(name));
    SaveSkinState(user, L"p.zip?..\\..\\x.psd", {Record(L"id", 1)});
    // Three previews and the pack's shared state.
    EXPECT_EQ(FilesBelow(user).size(), 4u);

    {
        // Sharing for reading alone makes Windows refuse the deletion while this handle is open.
        const UniqueHandle inUse{
            CreateFileW(pack.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
        EXPECT_FALSE(DeleteSkinFile(pack, user));
        // State and previews must survive when the pack itself could not be deleted.
        EXPECT_EQ(FilesBelow(user).size(), 4u);
    }
    EXPECT_TRUE(DeleteSkinFile(pack, user));
    EXPECT_EQ(FilesBelow(root.Path()),
              (Names{L"Skins\\p.zip_other.psd", L"User\\Interfaces\\Previews\\p.zip_other.psd.otn"}));
}

} // namespace
} // namespace ovra::test
