/*
 * Operates the skin chooser, the installer and the options page of the running plug-in with real
 * clicks, keys and window messages. PrismChooser adds access to the chooser's list: OpenChooser
 * must come first, since it sets the handles that Items and Select work on. Results are read from
 * the list, from colours on the screen, from the skin folder and from the host's settings. Waits
 * are used where a skin or a preview arrives later than the command that asked for it.
 */
#include "PrismFixture.h"

#include "Prism/Resource.h"

#include <commctrl.h>

namespace ovra::v4::test {
namespace {

using Texts = std::vector<std::wstring>;

class PrismChooser : public Prism
{
protected:
    void OpenChooser()
    {
        host.ChooseMenuItem("&Choose Skin");
        chooser = WaitForWindow(L"Choose Skin");
        list = GetDlgItem(chooser, IDC_SKIN_LIST);
    }

    // The selected one is marked with a star.
    Texts Items() const
    {
        Texts items;
        // The number of items found so far is also the next index. Past the end the call returns
        // LB_ERR, which is negative and ends the loop. The added string is one star long for a
        // selected item and empty otherwise.
        for (wchar_t text[MAX_PATH]; SendMessageW(list, LB_GETTEXT, items.size(), reinterpret_cast<LPARAM>(text)) > 0;)
            items.push_back(text + std::wstring(SendMessageW(list, LB_GETSEL, items.size(), 0) > 0, L'*'));
        return items;
    }

    void Select(const wchar_t* text) const
    {
        // Searches the whole list for an entry that begins with the text. Selecting by message
        // does not notify the dialog, so the notification is sent separately.
        SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDC_SKIN_LIST, LBN_SELCHANGE), 0);
    }

    HWND chooser = nullptr;
    HWND list = nullptr;
};

TEST_F(PrismChooser, OpensInTheCurrentPackAndLoadsWhatIsChosen)
{
    WritePack(skins + L"Single.osf", {{L"only.psd", MakeSkin(60, 60)}});
    // A pack without a skin is left out of the list below.
    WritePack(skins + L"Empty.zip", {{L"readme.txt", Bytes(1)}});
    // A bare document in spite of its ending; it is listed like a pack but opened by its own path,
    // with no part after a question mark.
    WriteSkin(skins + L"Odd.osk", MakeSkin(70, 70));
    Start();
    OpenChooser();
    EXPECT_EQ(Items(), (Texts{L"default*", L"thin"}));

    // The click gives the list the keyboard. Delete removes nothing here, and BackSpace goes up
    // from the skins of one pack to the list of packs.
    Click(PointIn(list, 50, 50));
    PressKeys("Delete BackSpace");
    ASSERT_TRUE(WaitUntil([&] { return Items() == Texts{L"Default*", L"Odd", L"Single"}; }));
    EXPECT_EQ(TextOf(GetDlgItem(chooser, IDOK)), L"&View Skin Pack");
    PressKeys("Return");
    ASSERT_TRUE(WaitUntil([&] { return Items().size() == 2; }));

    for (const auto& [name, path, width] :
         {std::tuple{L"Single", L"Single.osf?only.psd", 60}, {L"Odd", L"Odd.osk", 70}})
    {
        OpenChooser();
        SendMessageW(chooser, WM_COMMAND, IDC_VIEW_ALL_SKINS, 0);
        Select(name);
        SendMessageW(chooser, WM_COMMAND, ID_OPEN_SKIN, 0);
        EXPECT_FALSE(IsWindow(chooser));
        EXPECT_TRUE(WaitUntil([&, wanted = width] { return WidthOf(RectOf(window)) == wanted; }));
        EXPECT_EQ(CurrentSkin(), skins + path);
    }
}

TEST_F(PrismChooser, PicturesSkinsWithoutSideEffectsAndDeletesOneWithItsFiles)
{
    PSDWriter rude{50, 50};
    // The preview has to come out blue: the red visualisation area covers everything and must be
    // left out, and the closing action in the animation must not run.
    rude.AddFilledLayer(L"background", {0, 0, 50, 50}, kSkinBlue);
    rude.AddFilledLayer(L"visualisation svst", {0, 0, 50, 50}, kSkinRed);
    rude.BeginGroup();
    rude.AddFilledLayer(L"action_app_close", {0, 0, 1, 1}, kSkinBlue);
    rude.EndGroup(L"animation");
    WriteSkin(skins + L"Rude.psd", rude.Write());
    WriteSkin(skins + L"Posing.psd", MakeSkin(300, 300, kSkinRed, {{L"preview", {0, 0, 256, 100}, kSkinGreen}}));
    Setting("Window.visible") = "false";
    Start();
    OpenChooser();
    SendMessageW(chooser, WM_COMMAND, IDC_VIEW_ALL_SKINS, 0);

    // The preview layer of 256 x 100 is shown at half its size, as 128 x 50. The other skin is
    // small enough to appear in its full 50 x 50.
    EXPECT_TRUE(WaitForColour(list, kSkinGreen, 128 * 50));
    EXPECT_TRUE(WaitForColour(list, kSkinBlue, 50 * 50));
    EXPECT_EQ(host.Count(word::kKill), 0);
    EXPECT_FALSE(std::filesystem::exists(skins + L"States"));
    EXPECT_TRUE(std::filesystem::exists(skins + L"Previews\\Rude.psd.otn"));

    // Must exist before the delete command is sent, because the question appears while that call
    // is still running.
    const ExpectedMessageBox question{L"Are you sure you want to delete 'Rude'?", IDYES};
    Select(L"Rude");
    SendMessageW(chooser, WM_COMMAND, ID_DELETE_SKIN, 0);
    EXPECT_EQ(Items(), (Texts{L"Default*", L"Posing"}));
    // The stored preview goes together with the skin it was made from.
    EXPECT_FALSE(std::filesystem::exists(skins + L"Previews\\Rude.psd.otn"));
} // and "kill" arrives with the chooser open

// A menu's own loop holds up the test's thread, so a timer makes the choice.
void CALLBACK ChooseOpenOnceMenuShows(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    // #32768 is the system's window class for menus. Until one shows, the timer simply fires
    // again.
    if (IsWindowVisible(FindWindowW(L"#32768", nullptr)))
    {
        KillTimer(dialog, timer);
        // Posted and not sent, so that the menu's own loop takes it from the queue and treats it
        // as a shortcut letter.
        PostMessageW(dialog, WM_CHAR, 'o', 0);
    }
}

TEST_F(PrismChooser, ItsContextMenuOpensTheSkinUnderTheCursor)
{
    // Starts with the other skin, so that opening the default one is a change that can be seen.
    Setting("Interface.filename") = "Default.zip?thin.psd";
    Start();
    OpenChooser();
    MoveWindowTo(window, 0, 0); // from above the list

    // Set before the click, as the test cannot act once the menu's loop is running.
    SetTimer(chooser, 1, 50, ChooseOpenOnceMenuShows);
    Click(PointIn(list, 50, 50), MouseButton::Right);
    EXPECT_TRUE(WaitForSkin(defaultSkin));
    EXPECT_FALSE(IsWindow(chooser));
}

TEST_F(Prism, OffersToInstallASkinFromElsewhere)
{
    const std::wstring pack = WritePack(root / "Away/New.zip", {{L"sub\\blue.psd", MakeSkin(60, 60, kSkinBlue)}});
    Start();
    Open(pack + L"?sub\\blue.psd");
    HWND installer = WaitForWindow(L"Install Skin");
    ASSERT_TRUE(installer);
    EXPECT_TRUE(WaitForColour(installer, kSkinBlue, 60 * 60));
    // The offer alone changes nothing; the skin on show stays until the installation is confirmed.
    EXPECT_EQ(CurrentSkin(), defaultSkin);
    Click(GetDlgItem(installer, IDOK));
    ASSERT_TRUE(WaitForSkin(skins + L"New.zip?sub\\blue.psd"));

    // The first installation left this file behind. Being read-only it cannot be replaced, so
    // installing the same pack again fails.
    SetFileAttributesW((skins + L"New.zip").c_str(), FILE_ATTRIBUTE_READONLY);
    const ExpectedMessageBox complaint{L"Unable to Install Skin."};
    Open(pack);
    installer = WaitForWindow(L"Install Skin");
    SendMessageW(installer, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(complaint.Wait());
    EXPECT_FALSE(IsWindow(installer));
    SetFileAttributesW((skins + L"New.zip").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Prism, ItsOptionsActAtOnceAndOutlastCancel)
{
    Start();
    // Moved away from the middle first, so that the reset of the position has a visible effect.
    MoveWindowTo(window, 30, 30);
    host.WithOptions([&](HWND page) {
        const HWND field = GetDlgItem(page, IDC_SKIN_PATH);
        EXPECT_EQ(TextOf(field), defaultSkin);
        Open(L"thin");
        EXPECT_TRUE(WaitUntil([&] { return TextOf(field).ends_with(L"?thin.psd"); }));

        // Home takes the slider to its lowest value, which is the 15 found in the settings below.
        SendDlgItemMessageW(page, IDC_OPACITY, WM_KEYDOWN, VK_HOME, 0);
        SendMessageW(page, WM_COMMAND, IDC_RESET_POSITION, 0);
        SendMessageW(page, WM_COMMAND, IDC_BROWSE, 0);
        EXPECT_TRUE(WaitForWindow(L"Choose Skin"));
        // Cancel closes the page but takes back neither the new opacity nor the reset position.
        SendMessageW(page, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(CentreOf(window).x, PrimaryWorkArea().right / 2);
    // Makes the component write its settings now, so they can be read without stopping it.
    host.Send(word::kForceSettingsSave);
    EXPECT_EQ(Setting("Interface.transparency"), "15");
}

} // namespace
} // namespace ovra::v4::test
