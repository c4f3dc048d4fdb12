// The real program's file-information and plug-in install dialogs, and its first question.
#include "BareProgram.h"
#include "Base/Encoding.h"
#include "Base/Handles.h"
#include "Base/Zip.h"
#include "Framework/Messages/PluginMessages.h"
#include "Resources/DialogIds.h"
#include "Support/MessageBoxes.h"
#include "Support/StalledShare.h"

#include <optional>

namespace ovra::test {
namespace {

// Works the dialogs from outside through window messages, and checks the files with a separate tag
// reader in Python, so that the program's own reading cannot hide a mistake in its writing.
class Dialogs : public BareProgram
{
protected:
    HWND ShowInfo(const std::wstring& file) const
    {
        m_remote.Tell(msg::kShowFileInfo, file);
        return WaitForWindow(L"File Information");
    }

    // A command with notification code 0 is what a click on a button sends. It goes straight to
    // the dialog, even if the button is disabled, and returns only when the dialog has dealt with
    // it.
    static void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }

    // The interface waits a quarter of a second for a write, which a loaded machine may take longer for: the dialog
    // then stays until the file has answered.
    static void PressOkAndWaitForTheWrite(HWND dialog)
    {
        const ExpectedMessageBox notYet{L"has not answered yet", IDOK, ExpectedMessageBox::Comes::Maybe};
        Press(dialog, IDOK);
        // A closed dialog is the sign that the file has answered, so its tags may be read after
        // this.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    }

    // Gives the first value of the tag, or an empty string if the file has none. The value is
    // printed as the line's end, so no line break follows that would spoil a comparison.
    static std::string TagOf(const std::wstring& file, const char* name)
    {
        return Python("import mutagen, sys; print(end=mutagen.File(sys.argv[1]).get(sys.argv[2], [''])[0])",
                      {file, name});
    }
};

TEST_F(Dialogs, EditingAPlayingFilesTitleKeepsItsLongCommentAndPlaybackResumes)
{
    // 6001 characters with a line break among them: a text that is easily cut or altered if an
    // edit of the title does not carry the other tags over whole.
    const std::string comment = std::string(1000, 'a') + "\n" + std::string(5000, 'b');
    const std::wstring song = MakeSong("Tide", 440);
    Python("import mutagen, sys; f = mutagen.File(sys.argv[1]); f['comment'] = sys.argv[2]; f.save()", {song, comment});
    ASSERT_TRUE(m_app.Start());
    m_remote.Tell(msg::kLoadFile, song);
    m_remote.Tell(msg::kSetTime, 20000u);
    m_remote.Send(msg::kPlay);
    // A time past the one that was set shows that the song is really playing, and so in use, when
    // the dialog opens.
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) > 20000; }));

    const HWND dialog = ShowInfo(song);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)), L"Band");
    SendDlgItemMessageW(dialog, IDC_INFO_TITLE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ebb"));
    PressOkAndWaitForTheWrite(dialog);
    EXPECT_EQ(TagOf(song, "title"), "Ebb");
    EXPECT_EQ(TagOf(song, "comment"), comment);
    EXPECT_NE(TextOf(AppWindow()).find(L"Ebb"), std::wstring::npos);
    EXPECT_EQ(m_remote.LastFileOf(msg::Notify::kTagsChanged), song);
    EXPECT_TRUE(Recorder{}.WaitForPitch(440));
    // Hearing the tone alone would also fit a song that began again from the start; the time shows
    // that it went on from where it was.
    EXPECT_GT(m_remote.Ask(msg::kGetTime), 20000);
}

TEST_F(Dialogs, TagsAreRemovedOnlyOnRequestAndAFailureIsReported)
{
    const std::wstring song = MakeSong("Tide", 440, 1);
    const std::wstring unreadable = m_folder.Write("unreadable.flac", "no music");
    // Asks for the removal and then closes the dialog with the given button. The title read
    // afterwards tells whether the file was touched: pressing the remove button changes nothing
    // until OK confirms it.
    const auto removeTags = [&](int closingButton) {
        const HWND dialog = ShowInfo(song);
        Press(dialog, IDC_INFO_REMOVE_TAG);
        Press(dialog, closingButton);
        return TagOf(song, "title");
    };
    ASSERT_TRUE(m_app.Start());
    const HWND untagged = ShowInfo(unreadable);
    for (int click = 0; click < 2; ++click)
        SendDlgItemMessageW(untagged, IDC_INFO_ENABLE_TAGS, BM_CLICK, 0, 0);
    Press(untagged, IDOK); // an attempt to write would bring up a box
    // An address has no tags to save, so its dialog has no OK button at all, not merely a disabled
    // one.
    EXPECT_FALSE(GetDlgItem(ShowInfo(L"http://radio.invalid/live"), IDOK));
    EXPECT_EQ(removeTags(IDCANCEL), "Tide");

    // The attribute makes the write fail, so OK must bring up the box and leave the title. It is
    // taken off again before the last call, which shows that the same steps succeed on a writable
    // file.
    SetFileAttributesW(song.c_str(), FILE_ATTRIBUTE_READONLY);
    const ExpectedMessageBox failure{L"Unable to write to"};
    EXPECT_EQ(removeTags(IDOK), "Tide");
    SetFileAttributesW(song.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(removeTags(IDOK), "");
}

TEST_F(Dialogs, TagsStillBeingReadAreSaidToBeOfferNothingToSaveAndFillInWhenTheyCome)
{
    // Held in an optional so that the share can be ended in the middle of the test while the
    // dialog stays open.
    auto share = std::make_optional<StalledShare>(2);
    ASSERT_TRUE(m_app.Start());
    const HWND dialog = ShowInfo(share->Path());
    ASSERT_TRUE(dialog);
    const HWND enableTags = GetDlgItem(dialog, IDC_INFO_ENABLE_TAGS);
    EXPECT_EQ(TextOf(enableTags), L"Reading the tags...");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_INFO_TITLE)), L"");
    // Nothing may be edited, removed or saved before the tags are known. The same four controls
    // are checked again after the reading has failed.
    for (const int id : {IDC_INFO_ENABLE_TAGS, IDC_INFO_TITLE, IDC_INFO_REMOVE_TAG, IDOK})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
    EXPECT_TRUE(share->WaitForOpenings(1));

    // The reading fails, which says nothing of the file's tags.
    share.reset();
    EXPECT_TRUE(WaitUntil([&] { return TextOf(enableTags) == L"The tags could not be read yet."; }))
        << TextOf(enableTags);
    for (const int id : {IDC_INFO_ENABLE_TAGS, IDC_INFO_TITLE, IDC_INFO_REMOVE_TAG, IDOK})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
}

// A file that cannot be opened at first, as one of a share that answers with an error, is read again while the dialog
// is open; once it answers, an edit keeps its other tags.
TEST_F(Dialogs, TagsThatCouldNotBeReadAreSaidToBeAndAnEditOnceTheyComeKeepsTheOthers)
{
    const std::wstring song = MakeSong("Tide", 440, 1);
    ASSERT_TRUE(m_app.Start());
    // The handle shares nothing, so the program cannot open the song until the optional is reset.
    // That makes the moment at which the file "answers" the test's choice.
    auto lock = std::make_optional<UniqueHandle>(
        CreateFileW(song.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(*lock);
    const HWND dialog = ShowInfo(song);
    const HWND enableTags = GetDlgItem(dialog, IDC_INFO_ENABLE_TAGS);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(enableTags) == L"The tags could not be read yet."; }))
        << TextOf(enableTags);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)), L"");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));

    lock.reset();
    // The artist is waited for before the title is typed, so that the edit is made on top of the
    // tags that were read and is not overtaken by their arrival.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }));
    SendDlgItemMessageW(dialog, IDC_INFO_TITLE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ebb"));
    PressOkAndWaitForTheWrite(dialog);
    EXPECT_EQ(TagOf(song, "title"), "Ebb");
    // The artist was not touched in the dialog; had the save used the empty fields of before, it
    // would be gone.
    EXPECT_EQ(TagOf(song, "artist"), "Band");
}

TEST_F(Dialogs, APackageIsInstalledOnConsentAndWritesNothingOutside)
{
    const std::string library = ReadBytes(BuildFolder() / "Plugins/Shelf.dll");
    const std::wstring package = m_folder / "my shelf.opf";
    const std::filesystem::path installed = m_app.ProgramFolder() / "Plugins/Shelf.dll";
    // The first entry points out of the folder it is unpacked to. From Plugins, "..\evil.dll"
    // would land in the program's folder, which is where the end of the test looks for it.
    ASSERT_TRUE(WriteZip(package, {{L"..\\evil.dll", AsBytes("evil")}, {L"Shelf.dll", AsBytes(library)}}));

    // The question of a first start must not cost it its arguments.
    m_app.SaveSettings({{kCoreSettings + L"Core.AutoUpdate", L""}});
    const ExpectedMessageBox question{L"Would you like to enable this feature?", IDNO};
    ASSERT_TRUE(m_app.Start({package}));
    const HWND dialog = WaitForWindow(L"Install Plugin");
    // The package holds two entries and the list shows one, so the entry that leads outside is not
    // even offered.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_PACKAGE_FILES, LB_GETCOUNT, 0, 0), 1);
    EXPECT_FALSE(exists(installed));

    Press(dialog, IDOK);
    // Starts at 0 so that a message nobody answers fails the check. The answer 1 shows that the
    // installed library is at work without a restart.
    int active = 0;
    m_remote.SendTo(ToComponentType(component_type::kLibrary), msg::kIsActive, msg::kIsActive.value(active));
    EXPECT_EQ(active, 1);

    ASSERT_TRUE(m_app.Quit());
    // Deleted only after the quit, as Windows does not delete a library that is loaded. With it
    // gone, the run below has to install it afresh.
    remove(installed);
    // The path has a space and comes without quotes, so it arrives as two arguments, the switch
    // with "my" and then "shelf.opf". They must be joined again to find the package.
    EXPECT_EQ(m_app.Run({L"/InstPlugin=" + (m_folder / "my").wstring(), L"shelf.opf"}), 0u);
    EXPECT_TRUE(ReadBytes(installed) == library);
    EXPECT_FALSE(exists(m_app.ProgramFolder() / "evil.dll"));
}

TEST_F(Dialogs, APackageThatCannotBeReadSaysSoAndOffersNothingToInstall)
{
    const std::wstring package = m_folder / "broken.opf";
    WriteBytes(package, "not an archive");
    ASSERT_TRUE(m_app.Start({package}));
    const HWND dialog = WaitForWindow(L"Install Plugin");
    ASSERT_TRUE(dialog);
    const HWND list = GetDlgItem(dialog, IDC_PACKAGE_FILES);
    // LB_GETTEXT is not told the size of the buffer, so the length is asked first: up to 199
    // characters fit with their terminator. An empty list answers both messages with an error, and
    // the text stays empty.
    const auto firstLine = [&] {
        wchar_t text[200] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, 0, 0) < 200)
            SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return std::wstring{text};
    };
    EXPECT_TRUE(WaitUntil([&] { return firstLine() == L"The package could not be read, or holds no files."; }))
        << WideToUtf8(firstLine());
    // The message itself is the one row, so no file is listed beside it.
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
}

} // namespace
} // namespace ovra::test
