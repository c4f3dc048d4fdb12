/*
 * Opens skins from outside the skin folder and checks how the plug-in installs them. SkinInstaller
 * points TMP at a folder below the fixture's root, so the path a test writes to decides whether a
 * skin counts as a download. Install opens a path and accepts the offer; the tests then look at
 * the skin on show, the playlist's requests and the files on disk.
 */
#include "FrontpanelFixture.h"

#include "Base/File.h"
#include "Support/MessageBoxes.h"

namespace ovra::test {
namespace {

class SkinInstaller : public Frontpanel
{
protected:
    // The fixture's own folder lies in the system's temporary one, which is therefore moved for the time being.
    SkinInstaller()
    {
        std::filesystem::create_directories(root / "Temp");
        SetEnvironmentVariableW(L"TMP", (root / "Temp").c_str());
        Start();
    }
    ~SkinInstaller() override { SetEnvironmentVariableW(L"TMP", m_temporary.c_str()); }

    void Install(const std::wstring& path) const
    {
        Open(path);
        Command(WaitForWindow(L"Install Skin"), IDOK);
    }

private:
    // Read before the constructor's body changes TMP, since members are initialised first; the
    // destructor puts this value back.
    std::filesystem::path m_temporary = std::filesystem::temp_directory_path();
};

TEST_F(SkinInstaller, APackIsOpenedInEveryWindowAndADownloadIsMoved)
{
    const std::wstring pack =
        WritePack(root / "Temp/New.osk", {{L"a.psd", MakeSkin(9, 9)}, {L"sub\\b.psd", MakeSkin(9, 9)}});
    Install(pack + L"?sub\\b.psd");
    EXPECT_TRUE(WaitForSkin(skins + L"New.osk?sub\\b.psd"));
    EXPECT_EQ(sentToPlaylist, (Texts{skins + L"New.osk?sub\\b.psd"}));
    EXPECT_FALSE(FileExists(pack));
}

TEST_F(SkinInstaller, ALoneDocumentIsCopiedAndOpenedInTheMainWindowAlone)
{
    // Temp2 begins like Temp but is another folder, so the document is copied and its source
    // stays.
    const std::wstring source = WriteSkin(root / "Temp2/New.psd", MakeSkin(9, 9));
    Install(source);
    EXPECT_TRUE(WaitForSkin(skins + L"New.psd"));
    EXPECT_TRUE(sentToPlaylist.empty());
    EXPECT_TRUE(FileExists(source));
}

TEST_F(SkinInstaller, AFailureLeavesBothFilesAsTheyWere)
{
    const std::wstring source = WriteSkin(root / "Temp/New.psd", MakeSkin(9, 9));
    const std::wstring old = WriteSkin(skins + L"New.psd", {'o', 'l', 'd'});
    SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_READONLY);
    // Set up before Install, whose SendMessageW does not return until the command has been
    // handled.
    const ExpectedMessageBox box{L"Unable to Install Skin."};
    Install(source);
    SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_TRUE(FileExists(source));
    EXPECT_EQ(ReadBytes(old), "old");
    // The exact list also shows that no partial copy is left behind.
    EXPECT_EQ(FilesBelow(skins), (Texts{L"Default.zip", L"New.psd"}));
}

TEST_F(SkinInstaller, ANewOfferReplacesTheOldAndABrokenSkinMakesNone)
{
    Open(WriteSkin(root / "a.psd", MakeSkin(9, 9)));
    const HWND first = WaitForWindow(L"Install Skin");
    Open(WriteSkin(root / "junk.psd", {1}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); }));
    EXPECT_EQ(host.ModelessWindows().size(), 1u);
    EXPECT_EQ(CurrentSkin(), defaultSkin);
}

} // namespace
} // namespace ovra::test
