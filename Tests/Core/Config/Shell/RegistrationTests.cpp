/*
 * Registers file types, Explorer entries and AutoPlay handlers in the real registry, then reads
 * the keys back. The registry outlives a test, so SetUp empties the parts used, and it does so on
 * the test desktop alone. Several tests first write entries of other programs, in the user's or
 * the machine's classes, to see that these survive or are given back. Writing to the machine's
 * part needs administrator's rights, even where PlainUser makes the code believe it has none.
 */
#include "FakeHost/FakeHost.h"
#include "PlainUser.h"
#include "Shell/FileTypeList.h"
#include "Shell/Registry.h"
#include "Shell/ShellIntegration.h"
#include "Support/Desktop.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

const std::wstring kKeyboard = L"Software\\Microsoft\\Keyboard\\";
const std::wstring kSlot =
    kKeyboard + L"{7A5B1E85-0855-11D2-B45A-93531E3C844F}\\{AB4D825D-ED69-11D2-A0B9-4EE9D243208E}";
const std::wstring kAutoPlay = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\";
const std::wstring kCdArrival = kAutoPlay + L"EventHandlers\\PlayCDAudioOnArrival";

std::wstring Read(const std::wstring& key, const wchar_t* name = nullptr, HKEY root = HKEY_CURRENT_USER)
{
    // A missing value and one that is not a text both read as "(none)", which keeps them apart
    // from a text that is empty.
    return ReadRegistryString(root, key, name).value_or(L"(none)");
}

std::wstring ReadClass(const std::wstring& name, HKEY root = HKEY_CURRENT_USER)
{
    return Read(kClassesKey + name, nullptr, root);
}

void SetClass(const std::wstring& name, const std::wstring& text, HKEY root = HKEY_CURRENT_USER)
{
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_TRUE(SetRegistryString(root, kClassesKey + name, nullptr, text));
}

class Registration : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the deletions: a failure here returns at once, and the test's body is
        // not run.
        ASSERT_TRUE(IsOnTestDesktop()) << "These tests empty parts of the registry.";
        for (const std::wstring& key : {kClassesKey, kKeyboard, kAutoPlay})
            RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kClassesKey + L".tune").c_str());
    }

    void SwitchAllOn() const
    {
        for (const auto kind : {Integration::Explorer, Integration::AutoPlayMenu, Integration::NativeMediaPlayers})
            SetIntegration(m_config, kind, true);
    }

    FakeHost m_host;
    CoreConfig m_config{m_host};
};

TEST_F(Registration, AnExtensionGoesBackToItsOwnerAndIsNeverTakenFromAnother)
{
    SetClass(L".tune", L"Other.Tune");
    SetClass(L"Other.Tune", L"Another's tune", HKEY_LOCAL_MACHINE);
    FileAssociation tune{L".tune"};
    EXPECT_FALSE(tune.Unregister());
    EXPECT_EQ(tune.GetDescription(), L"Another's tune");

    // Registering notes the owner under Ovra.Previous. The second call finds our own type there,
    // and noting that would lose Other.Tune for good.
    EXPECT_TRUE(tune.Register(nullptr));
    EXPECT_TRUE(tune.Register(nullptr)) << "a second time, which must not forget the owner";
    EXPECT_EQ(ReadClass(L".tune"), kAudioProgId);
    EXPECT_TRUE(tune.Unregister());
    EXPECT_EQ(ReadClass(L".tune"), L"Other.Tune");
    EXPECT_EQ(Read(kClassesKey + L".tune", L"Ovra.Previous"), L"(none)");

    // The record is out of date by the time that it is undone.
    tune.Register(nullptr);
    SetClass(L".tune", L"Third.Tune");
    EXPECT_FALSE(tune.Unregister());
    EXPECT_EQ(ReadClass(L".tune"), L"Third.Tune");
}

TEST_F(Registration, OnlyPlainExtensionsAreAccepted)
{
    // A name needs a dot and something plain after it. One with backslashes would reach keys
    // further down, and "Directory" is a class of its own. The capitals of .M3U still give the
    // playlist type.
    const std::wstring names[] = {L".M3U", L".tune", L"Directory", L".a\\Shell\\Open", L".", L""};
    SetFileAssociations(names, true, nullptr);
    EXPECT_EQ(ListSubkeys(HKEY_CURRENT_USER, kClassesKey), (std::vector<std::wstring>{L".M3U", L".tune"}));
    EXPECT_EQ(ReadClass(L".m3u"), kPlaylistProgId);
}

TEST_F(Registration, TextsAreReadWholeAndOnlyAsTexts)
{
    const std::wstring text(700, L'x');
    const UniqueKey key = CreateRegistryKey(HKEY_CURRENT_USER, kKeyboard);
    // 1200 bytes are 600 characters, stored without a closing null. The reader must neither run
    // past them nor take the last one for the null.
    RegSetValueExW(key.get(), L"unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()), 1200);
    SetRegistryDword(HKEY_CURRENT_USER, kKeyboard, L"number", 0x410041);
    EXPECT_EQ(Read(kKeyboard, L"unterminated"), text.substr(0, 600));
    EXPECT_EQ(Read(kKeyboard, L"number"), L"(none)");
}

TEST_F(Registration, AStartWritesWhatIsSwitchedOn)
{
    const std::wstring program = L'"' + ProgramFile() + L'"';
    ApplyShellIntegration(m_config);
    EXPECT_EQ(ReadClass(L"Ovra.Playlist\\Shell\\Open\\Command"), program + L" \"%1\"");
    EXPECT_EQ(ReadClass(L".osk"), L"Ovra.SkinFile");
    EXPECT_EQ(ReadClass(L"Directory\\Shell\\Ovra.Enqueue"), L"(none)");

    // The switch is read whatever its case. An icon that points to another folder is set to this
    // program, as after a move, while what belongs to switches still off stays unwritten.
    m_config.SetValue(L"Integration.Explorer", L"TRUE");
    SetClass(L"Ovra.AudioFile\\DefaultIcon", L"C:\\Elsewhere\\Ovra.exe,1");
    ApplyShellIntegration(m_config);
    EXPECT_EQ(ReadClass(L"Directory\\Shell\\Ovra.Enqueue\\Command"), program + L" /enqueue \"%1\"");
    EXPECT_EQ(ReadClass(L"Ovra.AudioFile\\DefaultIcon"), ProgramFile() + L",1");
    EXPECT_EQ(Read(kSlot), L"(none)");
}

TEST_F(Registration, RemovalTakesAllOfOursAndNothingElse)
{
    SetClass(L".osk", L"Other.Keyboard");
    SetClass(L".tune", kAudioProgId, HKEY_LOCAL_MACHINE);
    SetRegistryString(HKEY_CURRENT_USER, kCdArrival, L"OtherPlayer", L"");
    ApplyShellIntegration(m_config);
    SwitchAllOn();
    // Registered without going through the settings, so removal has to find it among the classes
    // themselves. Its key stays behind, but without a value.
    FileAssociation{L".forgotten"}.Register(nullptr);
    EXPECT_EQ(Read(kSlot), L"Ovra");
    EXPECT_EQ(Read(kCdArrival, L"OvraPlayAudioCD"), L"");
    // The entry now names another player, so removal must leave it alone although the slot was
    // ours.
    SetRegistryString(HKEY_CURRENT_USER, kSlot, nullptr, L"Other Player");
    // The .opf key has lost our value and holds another program's subkey, so deleting it whole
    // would take that along.
    DeleteRegistryValue(HKEY_CURRENT_USER, kClassesKey + L".opf", nullptr);
    SetClass(L".opf\\OpenWithList\\Other.exe", L"");

    RemoveShellIntegration(nullptr);
    EXPECT_EQ(ListSubkeys(HKEY_CURRENT_USER, kClassesKey),
              (std::vector<std::wstring>{L".forgotten", L".opf", L".osk", L"Directory", L"MIME"}));
    EXPECT_TRUE(ListSubkeys(HKEY_CURRENT_USER, kClassesKey + L"Directory\\Shell").empty());
    EXPECT_TRUE(ListSubkeys(HKEY_CURRENT_USER, kAutoPlay + L"Handlers").empty());
    EXPECT_EQ(ReadClass(L".forgotten"), L"(none)");
    EXPECT_EQ(ReadClass(L".tune", HKEY_LOCAL_MACHINE), L"(none)");
    EXPECT_EQ(ReadClass(L".osk"), L"Other.Keyboard");
    EXPECT_EQ(Read(kSlot), L"Other Player");
    EXPECT_EQ(Read(kCdArrival, L"OvraPlayAudioCD"), L"(none)");
    EXPECT_EQ(Read(kCdArrival, L"OtherPlayer"), L"");
}

TEST_F(Registration, APlainUserHasAnElevatedCopyDoTheWork)
{
    const PlainUser user;
    std::vector<FileAssociation> types = BuildExtensionList({{L"*.mp2;*.mp3"}, {L"*.MP3"}, {L"*.x /install"}});
    // The list drops the second .mp3, which differs in case alone, and the pattern with a blank,
    // which would put a further switch on the command line. The playlist types are added at the
    // end. Nothing is registered by this process itself.
    SetAllFileAssociations(types, true, nullptr);
    EXPECT_EQ(ReadClass(L".mp3"), L"(none)");

    RemoveShellIntegration(nullptr); // with nothing machine-wide, so nobody is asked
    SetClass(L".tune", kAudioProgId, HKEY_LOCAL_MACHINE);
    RemoveShellIntegration(nullptr);
    // Two commands for three calls: the first removal found nothing of ours in the machine's
    // classes and adds none.
    EXPECT_EQ(user.commands, (std::vector{ProgramFile() + L" /RegExt=.mp2,.mp3,.wpl,.m3u,.m3u8,.pls",
                                          ProgramFile() + L" /UnRegExt=.tune"}));
}

} // namespace
} // namespace ovra::test
