// Other people's skins in the real program: choosing, installing and remembering them, and surviving bad ones.
#include "Player.h"

#include "SkinFixtures/SkinFixtures.h"
#include "Support/Recorder.h"

namespace ovra::test {
namespace {

using Names = std::vector<std::wstring>;

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// A red card with a blue patch, which a click on its green button hides.
Bytes MakeSkinWithState()
{
    // The card has 200 * 100 = 20000 pixels. The patch covers the right half, 10000, and the
    // button 40 * 40 = 1600, so red has 8400 pixels while the patch shows and 18400 once it is
    // hidden.
    return MakeSkin(200, 100, kSkinRed,
                    {{L"svst id(patch)", {100, 0, 200, 100}, kSkinBlue},
                     {L"button aclahide modify(patch)", {0, 0, 40, 40}, kSkinGreen}});
}

// "Choose Skin" is the third item of the window's menu.
HWND OpenChooser(HWND window)
{
    Click(CentreOf(window), MouseButton::Right);
    // #32768 is the window class of menus. Keys pressed before the menu is up would not reach it.
    if (!WaitForWindow([](HWND menu) { return ClassOf(menu) == L"#32768"; }))
        return nullptr;
    PressKeys("Down Down Down Return");
    return WaitForWindow(L"Choose Skin");
}

TEST_F(Player, AHiddenLayerStaysHiddenAfterARestart)
{
    app.SaveSettings({{kSkinSetting, WriteSkin(Installed(L"State.psd"), MakeSkinWithState())}});
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForColour(window, kBlue, 9000));
    Click(PointIn(window, 20, 20));
    ASSERT_TRUE(WaitForNoColour(window, kBlue));

    ASSERT_TRUE(Restart());
    // With the patch back there would be only 8400 red pixels, so 18000 can be reached only if the
    // saved state was applied.
    EXPECT_TRUE(WaitForColour(window, kRed, 18000));
}

TEST_F(Player, TheChooserShowsPreviewsAndLoadsTheChosenSkin)
{
    WriteSkin(Installed(L"Blue.psd"), MakeSkin(256, 256, kSkinBlue));
    ASSERT_TRUE(Start());
    const HWND chooser = OpenChooser(window);
    ASSERT_TRUE(chooser);
    Click(FindControl(chooser, L"<- View all Skins"));
    // The 256-pixel skin is pictured at half its size, 128 * 128. Waiting for it makes sure that
    // the entry is there before the double click.
    ASSERT_TRUE(WaitForColour(chooser, kBlue, 128 * 128));

    DoubleClick(PointIn(FindControlOfClass(chooser, L"ListBox"), 70, 70));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    EXPECT_TRUE(WaitForColour(window, kBlue, 256 * 256));
}

TEST_F(Player, TheChooserClosesWhilePreviewsAreBeingMade)
{
    // Many entries that are each slow to picture, from a file that stays small.
    const std::vector<std::pair<std::wstring, Bytes>> members(1, {L"big.psd", MakeSkin(3000, 3000)});
    // Only the first pack is built and the loop copies it 299 times, which saves encoding 9
    // million pixels for each.
    const std::wstring first = WritePack(Installed(L"Big0.zip"), members);
    constexpr std::size_t kSkins = 300;
    for (std::size_t copy = 1; copy < kSkins; ++copy)
        std::filesystem::copy_file(first, Installed(L"Big" + std::to_wstring(copy) + L".zip"));
    app.SaveSettings({{kSkinSetting, WriteSkin(Installed(L"A.psd"), MakeSkin(200, 100))}});
    const auto previews = [] { return FilesBelow(OvraApp::UserDataFolder() / L"Interfaces" / L"Previews").size(); };

    ASSERT_TRUE(Start());
    const HWND chooser = OpenChooser(window);
    // More than one preview file means that the making is under way when Cancel is clicked.
    ASSERT_TRUE(chooser && WaitUntil([&] { return previews() > 1; }));
    Click(FindControl(chooser, L"Cancel"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }));
    const std::size_t made = previews();
    // Had closing waited for all the previews, there would be at least one for each of the 300
    // packs.
    EXPECT_LT(made, kSkins);

    // The program can end in the middle of it, too.
    ASSERT_TRUE(OpenChooser(window) && WaitUntil([&] { return previews() > made; }));
    EXPECT_TRUE(app.Quit());
}

TEST_F(Player, AMemberThatClimbsWritesNothingOutsideTheStateAndPreviewFolders)
{
    // Three steps up from the States or Previews folder lead to the parent of the user data
    // folder, which is why the listing below begins there.
    const std::wstring climber = L"\\..\\..\\..\\x.psd";
    WritePack(Installed(L"Evil.zip"),
              {{climber, MakeSkinWithState()}, {L"..\\..\\x.psd", MakeSkin(128, 128, kSkinGreen)}});
    // The setting names a skin in a pack as the pack's path, a question mark and the member's
    // name.
    app.SaveSettings({{kSkinSetting, Installed(L"Evil.zip").native() + L'?' + climber}});
    ASSERT_TRUE(Start());
    const HWND chooser = OpenChooser(window);
    // The climbing member is 200 * 100, so its preview is 128 * 64 with a blue half of 64 * 64 =
    // 4096 pixels, enough for the 3000 asked for.
    ASSERT_TRUE(chooser && WaitForColour(chooser, kGreen, 128 * 128) && WaitForColour(chooser, kBlue, 3000));
    ASSERT_TRUE(app.Quit());

    Names written = FilesBelow(OvraApp::UserDataFolder().parent_path());
    std::erase_if(written, [](const std::wstring& file) { return file.find(L"x.psd") == std::wstring::npos; });
    // The question mark and each backslash have become underscores, so the dots are part of a
    // plain file name. The member with the leading backslash therefore has two underscores after
    // Evil.zip.
    EXPECT_EQ(written, (Names{L"Ovra\\Interfaces\\Previews\\Evil.zip_.._.._x.psd.otn",
                              L"Ovra\\Interfaces\\Previews\\Evil.zip__.._.._.._x.psd.otn",
                              L"Ovra\\Interfaces\\States\\Evil.zip__.._.._.._x.psd.ost"}));
}

TEST_F(Player, OpeningAPackOffersToInstallItAndThenShowsIt)
{
    const std::wstring pack = WritePack(files / L"Grün.osk", {{L"main.psd", MakeSkin(200, 100, kSkinGreen)}});
    ASSERT_TRUE(Start());
    ASSERT_EQ(app.Run({pack}), 0u);
    const HWND installer = WaitForWindow(L"Install Skin");
    // A skin of 200 * 100 fits a preview 128 wide at 64 high.
    ASSERT_TRUE(installer && WaitForColour(installer, kGreen, 128 * 64));

    Click(FindControl(installer, L"Install and Open"));
    EXPECT_TRUE(WaitForColour(window, kGreen, 200 * 100));
    ASSERT_TRUE(app.Quit());
    // The saved path is that of the installed copy, not of the pack that was opened in the
    // temporary folder.
    EXPECT_EQ(OvraApp::SavedSetting(kSkinSetting), Installed(L"Grün.osk").native() + L"?main.psd");
}

TEST_F(Player, WithoutAnySkinTheProgramStillPlaysAndEnds)
{
    std::filesystem::remove_all(app.ProgramFolder() / L"Interfaces");
    app.SaveSettings({{L"Ovra.Core.Settings.LastFile", WriteTone(files / "a.wav", {.seconds = 30})},
                      {L"Ovra.Core.Settings.Core.Autoplay", L"true"}});
    const Recorder recorder;
    // The fixture's own Start would also wait for the main window and fail without one, so the
    // program is started directly.
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_TRUE(app.Quit());
    EXPECT_EQ(OvraApp::SavedSetting(kSkinSetting), L"");
}

} // namespace
} // namespace ovra::test
