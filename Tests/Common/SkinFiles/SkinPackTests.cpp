/*
 * Builds archives from small skins and checks which member SkinPack picks. FindSkin tries the
 * requested name first and otherwise goes through the members for the first one that reads as a
 * document and passes the caller's test. FindPicture accepts documents that this test would turn
 * down. Damage met on the way is kept as a notice and does not stop the search.
 */
#include "SkinFiles/SkinPack.h"

#include "SkinFixtures/SkinFixtures.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

std::wstring MemberOf(const std::optional<PackDocument>& found)
{
    return found ? found->member : L"(none)";
}

TEST(SkinPack, TakesThePreferredDocumentOrElseTheFirstThatFits)
{
    const TempFolder folder;
    SkinPack pack{WritePack(folder / L"Пакет.osk", {{L"Preview.PSD", MakeSkin(1, 1)},
                                                    {L"junk.psd", {1, 2, 3}},
                                                    {L"skin.txt", MakeSkin(2, 2)},
                                                    {L"list.psd", MakePlaylistSkin(3, 3)},
                                                    {L"one.psd", MakeSkin(4, 4)},
                                                    {L"two.psd", MakeSkin(5, 5)}})};
    int judged = 0;
    const auto isMain = [&](const ReadPSD& document) {
        // The increment is never zero, so it counts the call without changing the answer.
        return ++judged && !HasLayerWithKeyword(document, {L"pl_list"});
    };

    // Names match regardless of case, and a preferred document that fits ends the search after one
    // judgement.
    EXPECT_EQ(MemberOf(pack.FindSkin(L"TWO.psd", isMain)), L"two.psd");
    EXPECT_EQ(judged, 1);
    for (const wchar_t* unfit : {L"missing.psd", L"preview.psd", L"junk.psd", L"skin.txt", L"list.psd"})
        EXPECT_EQ(MemberOf(pack.FindSkin(unfit, isMain)), L"one.psd");
    // Each unfit name costs two judgements, list.psd and then one.psd. The junk and the text file
    // never reach the test, and list.psd is not judged twice when it was the one asked for.
    EXPECT_EQ(judged, 1 + 5 * 2);

    EXPECT_EQ(MemberOf(pack.FindPicture(L"")), L"Preview.PSD");
    EXPECT_EQ(MemberOf(pack.FindPicture(L"list.psd")), L"list.psd");
    EXPECT_FALSE(pack.GetNotice());
}

TEST(SkinPack, PassesOverADamagedMemberAndSaysSo)
{
    const TempFolder folder;
    const std::wstring path = WritePack(folder / "a.zip", {{L"a.psd", MakeSkin(40, 40)}, {L"b.psd", MakeSkin(5, 5)}});
    std::string bytes = ReadBytes(path);
    // The fixed part of a ZIP local header takes 30 bytes and the name "a.psd" another 5, so
    // offset 60 lies past both.
    bytes[60] ^= 0x55; // inside the first member's data
    WriteBytes(path, bytes);

    SkinPack pack{path};
    EXPECT_EQ(MemberOf(pack.FindSkin(L"a.psd", HasCanvas)), L"b.psd");
    ASSERT_TRUE(pack.GetNotice());
    EXPECT_EQ(pack.GetNotice()->caption, L"Error opening Archive");
}

} // namespace
} // namespace ovra::test
