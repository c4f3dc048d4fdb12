/*
 * Drives the skin chooser as a user would, by commands to its window and its list box, and checks
 * what the list shows and which skins reach the player and the playlist. Each test writes its
 * skins first, then starts the front panel and opens the chooser. The helpers work on the window
 * that was opened last, so it must be opened again after a choice has closed it.
 */
#include "FrontpanelFixture.h"

#include "Base/File.h"
#include "BuildSettings.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Geometry.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"
#include "Support/MessageBoxes.h"

namespace ovra::test {
namespace {

class SkinChooser : public Frontpanel
{
protected:
    void Browse()
    {
        Deliver(*component, msg::kBrowseInterfaces);
        chooser = WaitForWindow(L"Choose Skin");
    }

    void BrowseAll()
    {
        Browse();
        Command(chooser, IDC_VIEW_ALL_SKINS);
    }

    LRESULT AskList(UINT message, WPARAM wParam = 0, const void* lParam = nullptr) const
    {
        return SendDlgItemMessageW(chooser, IDC_SKIN_LIST, message, wParam, reinterpret_cast<LPARAM>(lParam));
    }

    // The selected one is marked with a star.
    Texts Items() const
    {
        Texts items;
        for (LRESULT index = 0; index < AskList(LB_GETCOUNT); ++index)
        {
            // LB_GETTEXT isn't told how large the buffer is, so the names must fit into MAX_PATH
            // characters.
            wchar_t text[MAX_PATH];
            AskList(LB_GETTEXT, index, text);
            items.push_back(std::wstring{text} + (index == AskList(LB_GETCURSEL) ? L"*" : L""));
        }
        return items;
    }

    void Choose(const wchar_t* item, int command) const
    {
        // The -1 makes the search cover the list from its top. LB_SELECTSTRING ignores case and
        // accepts an item that merely begins with the text, so the names in a test must differ at
        // their start.
        ASSERT_NE(AskList(LB_SELECTSTRING, static_cast<WPARAM>(-1), item), LB_ERR);
        Command(chooser, command);
    }

    // The middle of a skin's preview.
    Pixel PreviewColour(const std::wstring& name) const
    {
        std::optional<PreviewCell> cell;
        const SkinPreviewCache cache{skins, user, {}};
        // The preview is made while the test waits, so the cache is polled; 0 stands for a preview
        // that never came.
        if (!WaitUntil([&] { return (cell = cache.GetPreview(name, PreviewSource::CacheOnly)).has_value(); }))
            return 0;
        // Row 64, column 64, at three bytes a pixel. The bytes lie in the order blue, green, red
        // and are therefore passed on in reverse.
        const std::uint8_t* middle = &cell->bytes[(64 * PreviewCell::kSide + 64) * 3];
        // Rounding to the nearest hundred hides small losses from scaling: 187 becomes 200 and 49
        // becomes 0. It suits test colours whose channels are multiples of 100.
        const auto rounded = [](unsigned channel) { return (channel + 50) / 100 * 100; };
        return MakePixel(rounded(middle[2]), rounded(middle[1]), rounded(middle[0]));
    }

    HWND chooser = nullptr;
};

TEST_F(SkinChooser, OpensOnTheCurrentPackAndSendsEachChoiceToItsWindow)
{
    const std::wstring single = WritePack(skins + L"Single.osk", {{L"only.psd", MakeSkin(30, 30)}});
    Start();
    Browse();
    EXPECT_EQ(Items(), (Texts{L"default*", L"playlist", L"thin"}));
    // The button may be visible only if the build names a page for it to open.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(chooser, IDC_GET_MORE_SKINS)) && build::kSkinsPage.empty());
    Choose(L"playlist", IDOK);
    EXPECT_FALSE(IsWindow(chooser));
    // A skin inside a pack is addressed as the pack's path, a question mark and the file's name.
    EXPECT_EQ(sentToPlaylist, (Texts{skins + L"Default.zip?playlist.psd"}));

    BrowseAll();
    EXPECT_EQ(Items(), (Texts{L"Default*", L"Single"}));
    Choose(L"Single", IDOK);
    EXPECT_TRUE(WaitForSkin(single + L"?only.psd"));

    Browse();
    // The current pack is now Single, with only one skin in it, and the chooser opens on the list
    // of packs instead of the pack's contents.
    EXPECT_EQ(Items(), (Texts{L"Default", L"Single*"}));
    Choose(L"Default", ID_VIEW_SKIN_PACK);
    // Looking into a pack doesn't load it, so no item carries the star.
    EXPECT_EQ(Items(), (Texts{L"default", L"playlist", L"thin"}));
    Command(chooser, IDC_VIEW_ALL_SKINS);
    Choose(L"Default", IDOK);
    EXPECT_TRUE(WaitForSkin(defaultSkin));
    // Choosing a whole pack also reaches the playlist, with nothing after the question mark.
    // Single.osk left no entry here.
    EXPECT_EQ(sentToPlaylist, (Texts{skins + L"Default.zip?playlist.psd", skins + L"Default.zip?"}));
}

TEST_F(SkinChooser, PicturesASkinByItsPreviewAndWithoutCommandingThePlayer)
{
    WritePack(skins + L"Member.zip", {{L"a.psd", MakeSkin(30, 30)}, {L"preview.psd", MakeSkin(30, 30, kSkinGreen)}});
    WriteSkin(skins + L"Area.psd", MakeSkin(30, 30, kSkinRed, {{L"visualisation", {0, 0, 30, 30}}}));

    PSDWriter writer{300, 300};
    writer.AddFilledLayer(L"Background", {0, 0, 300, 300}, kSkinRed);
    // The layer is hidden and covers only a corner of a red picture, so a blue middle proves that
    // the layer itself was taken as the preview.
    writer.AddFilledLayer(L"preview", {0, 0, 20, 20}, kSkinBlue).visible = false;
    writer.BeginGroup();
    // A layer that stands for closing the player: picturing the skin must not carry it out, which
    // the count of kKill checks after all previews are made.
    writer.AddFilledLayer(L"action_app_close", {0, 0, 5, 5}, kSkinRed);
    writer.EndGroup(L"animation");
    WriteSkin(skins + L"Layer.psd", writer.Write());

    Start();
    BrowseAll();
    EXPECT_EQ(PreviewColour(L"Member.zip"), kSkinGreen);
    EXPECT_EQ(PreviewColour(L"Area.psd"), kSkinRed);
    EXPECT_EQ(PreviewColour(L"Layer.psd"), kSkinBlue);
    EXPECT_EQ(host.Count(msg::kKill), 0);
}

TEST_F(SkinChooser, DeletesOnlyWholeSkinsAndOnlyAfterAsking)
{
    const std::wstring lone = WriteSkin(skins + L"Lone.psd", MakeSkin(30, 30));
    Start();
    Browse();
    // This is a single skin inside a pack. No question is expected here, and the pack must still
    // be there below.
    Choose(L"thin", ID_DELETE_SKIN);
    Command(chooser, IDC_VIEW_ALL_SKINS);
    {
        // The block ends this expectation before the next one is set up, so each question is
        // matched with its own answer.
        const ExpectedMessageBox question{L"delete the 'Default' Skin Pack?", IDNO};
        Choose(L"Default", ID_DELETE_SKIN);
    }
    const ExpectedMessageBox question{L"delete 'Lone'?", IDYES};
    Choose(L"Lone", ID_DELETE_SKIN);
    EXPECT_FALSE(FileExists(lone));
    EXPECT_EQ(Items(), (Texts{L"Default*"}));
}

TEST_F(SkinChooser, KeepsItsSizeAndItsLayout)
{
    Start();
    Browse();
    // The margin is taken before the resizing, so the check at the end fails if the button doesn't
    // follow the window's edge.
    const int margin = RectOf(chooser).right - RectOf(GetDlgItem(chooser, IDCANCEL)).right;
    SetWindowPos(chooser, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    // The panel is stopped with the chooser still open, so the size must be kept on this way out
    // too.
    Stop();

    Start();
    Browse();
    EXPECT_EQ(WidthOf(RectOf(chooser)), 800);
    EXPECT_EQ(RectOf(chooser).right - RectOf(GetDlgItem(chooser, IDCANCEL)).right, margin);
}

} // namespace
} // namespace ovra::test
