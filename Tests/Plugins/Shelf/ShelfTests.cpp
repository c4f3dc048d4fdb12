#include "Base/Encoding.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Shelf/BasicLibrary.h"
#include "Shelf/LibraryFile.h"
#include "Shelf/LibraryScanner.h"
#include "Shelf/Resource.h"
#include "Support/HostTools.h"
#include "Support/MessageBoxes.h"
#include "Support/TempFolder.h"
#include "Support/Wait.h"
#include "Support/WrittenSettings.h"

#include <gmock/gmock.h>

#include <windowsx.h>

namespace ovra::test {
namespace {

using Texts = std::vector<std::wstring>;

class Shelf : public testing::Test
{
protected:
    Shelf()
    {
        m_host.Answer(msg::kGetUserSettingsDir, PathText{Folder()});
        m_host.Answer(msg::kGetDocumentsDir, PathText{Folder()});
    }

    void Start() { StartComponent(m_shelf.emplace(&m_host)); }
    void Kill() { Deliver(*m_shelf, msg::kKill); }
    void Drop(const std::wstring& path)
    {
        Deliver(*m_shelf, msg::DragDrop::kFile, msg::DragDrop::kFileName(PathText{path}));
    }

    std::wstring Folder() const { return m_folder.Path().wstring() + L"\\"; }
    HWND Item(int id) const { return m_host.ModelessWindows().at(0)->GetItem(id); }
    HWND List() const { return Item(IDC_LIBRARY_LIST); }
    void Command(int id, int code) const { SendMessageW(GetParent(List()), WM_COMMAND, MAKEWPARAM(id, code), 0); }

    Texts Rows() const
    {
        Texts rows;
        for (int row = 0; row < ListBox_GetCount(List()); ++row)
            ListBox_GetText(List(), row, rows.emplace_back(ListBox_GetTextLen(List(), row), L'\0').data());
        return rows;
    }

    testing::AssertionResult Shows(const Texts& rows) const
    {
        if (WaitUntil([&] { return Rows() == rows; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << testing::PrintToString(Rows());
    }

    TempFolder m_folder;
    FakeHost m_host;
    std::optional<BasicLibrary> m_shelf;
};

TEST_F(Shelf, ListsPlaylistsAndAddressesOnceAndNothingElse)
{
    for (const wchar_t* name :
         {L"Stations/a.M3U", L"Music/deep/er/b.1.pls", L"Music/c.wpl", L"Music/song.mp3", L"Music/.hidden/x.m3u8"})
        m_folder.Write(name, "");
    const std::wstring smart = m_folder.Write(L"Music/smart.wpl", "<smil>\n  <smartPlaylist version=\"1\">");
    SetFileAttributesW(smart.c_str(), FILE_ATTRIBUTE_READONLY);
    Start();

    for (int twice = 0; twice < 2; ++twice)
    {
        Drop(Folder() + L"Music");
        Drop(L"http://radio.example/live");
    }
    Drop(Folder() + L"Music\\song.mp3");
    EXPECT_TRUE(Shows({L"a", L"b.1", L"c", L"http://radio"}));
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::is_directory(m_folder / L"Playlists"); }));
    SetFileAttributesW(smart.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Shelf, ADoubleClickOpensTheSelectedRowUnlessThePlaylistRefuses)
{
    Texts opened;
    m_host.On(msg::DragDrop::kFile,
              [&](auto& message) { opened.push_back(message.FindParameter(msg::DragDrop::kFileName)->ToString()); });
    Start();
    Drop(L"C:\\z.m3u");
    Drop(L"C:\\a.m3u");
    ASSERT_TRUE(Shows({L"a", L"z"}));

    Command(IDC_LIBRARY_LIST, LBN_DBLCLK); // the caret is on a row, but none is selected
    ListBox_SetSel(List(), TRUE, 1);
    ListBox_SetCaretIndex(List(), 1);
    Command(IDC_LIBRARY_LIST, LBN_DBLCLK);
    m_host.Answer(msg::kClearList, false);
    Command(IDC_LIBRARY_LIST, LBN_DBLCLK);

    EXPECT_EQ(opened, Texts{L"C:\\z.m3u"});
}

TEST_F(Shelf, RowsCanBeFilteredDeletedAddedAgainAndCleared)
{
    Start();
    for (const wchar_t* path : {L"C:\\Jazz\\a.m3u", L"C:\\b.m3u", L"C:\\jazzy.m3u"})
        Drop(path);
    ASSERT_TRUE(Shows({L"a", L"b", L"jazzy"}));

    SetWindowTextW(Item(IDC_FILTER), L"JAZZ");
    ASSERT_EQ(Rows(), (Texts{L"a", L"jazzy"}));
    ListBox_SetSel(List(), TRUE, -1);
    SendMessageW(List(), WM_KEYDOWN, VK_DELETE, 0);
    Command(IDC_CLEAR_FILTER, BN_CLICKED);
    EXPECT_EQ(Rows(), Texts{L"b"});

    Drop(L"C:\\jazzy.m3u");
    EXPECT_TRUE(Shows({L"b", L"jazzy"}));

    const ExpectedMessageBox question{L"clear your library", IDYES};
    Command(IDC_CLEAR_LIBRARY, BN_CLICKED);
    Kill();
    EXPECT_EQ(LibraryFile{Folder()}.Load(), Texts{});
}

TEST_F(Shelf, ASeekBarSeeksWithinTheTrack)
{
    std::vector<unsigned> times;
    m_host.On(msg::GetLength::kAction, [](auto& message) { message.Answer(msg::GetLength::kLength, 80'000); });
    m_host.On(msg::kSetTime, [&](auto& message) { times.push_back(*message.FindParameter(msg::kSetTime.value)); });
    Start();

    const HWND bar = Item(IDC_SEEK_BAR);
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, WidthOf(WindowRectOf(bar)) / 4);
    SendMessageW(bar, WM_MOUSEMOVE, 0, 10);
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, 0));
    EXPECT_THAT(times, testing::ElementsAre(20'000, 0));
}

// Whether the disk is asked about a stored file, as for a WPL, or its name settles it: the one that the scanner has in
// hand at the end is kept too.
TEST_F(Shelf, AnImmediateExitKeepsTheWholeLibrary)
{
    for (const std::wstring extension : {L".wpl", L".m3u"})
    {
        Texts paths;
        for (int i = 0; i < 30000; ++i)
            paths.push_back(L"C:\\simplelibrary\\" + std::to_wstring(i) + extension);
        ASSERT_TRUE(LibraryFile{Folder()}.Save(paths));

        Start();
        Kill();
        m_shelf.reset();
        const Texts kept = LibraryFile{Folder()}.Load();
        EXPECT_EQ(kept.size(), paths.size()) << extension;
        EXPECT_TRUE(kept == paths) << extension;
    }
}

TEST_F(Shelf, ALibraryThatCouldNotBeReadIsNotSavedOver)
{
    ASSERT_TRUE(LibraryFile{Folder()}.Save({L"C:\\precious.m3u"}));
    {
        const std::wstring file = Folder() + L"Library.dat";
        const UniqueHandle inUse{CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        Start();
    }
    Kill();
    EXPECT_EQ(LibraryFile{Folder()}.Load(), Texts{L"C:\\precious.m3u"});
}

// A file in a scanned folder whose share no longer answers: a FIFO that a writer holds open and never writes to.
// Reading it waits until the writer goes, which is the share's answer at last. The writer opens it for reading and
// writing, which does not wait for a reader, and holds it before the program may look: a FIFO that nobody holds
// answers a read under Wine with its end at once.
class StalledFile
{
public:
    explicit StalledFile(std::filesystem::path path) : m_path(std::move(path))
    {
        std::filesystem::create_directories(m_path.parent_path());
        m_writer.emplace(
            Command{"sh", "-c", R"(mkfifo "$0" && exec 3<>"$0" && touch "$0.held" && exec sleep 1000)", m_path});
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(m_path.wstring() + L".held"); }));
    }
    StalledFile(const StalledFile&) = delete;
    StalledFile& operator=(const StalledFile&) = delete;
    // A FIFO is more than the folder's clearing up can take.
    ~StalledFile() { RunTool({"rm", "-f", m_path, m_path.wstring() + L".held"}); }

    const std::filesystem::path& Path() const { return m_path; }

    // Until a process besides the writer has it open, as a read of it waits.
    [[nodiscard]] bool WaitForReader() const
    {
        return WaitUntil([&] { return Holders() >= 2; });
    }

    // The writer goes, so that a read that waits ends; then until no process has the file open any more.
    [[nodiscard]] bool AnswerAndWaitUntilLetGo()
    {
        m_writer.reset();
        return WaitUntil([&] { return Holders() == 0; });
    }

private:
    int Holders() const
    {
        const Command holders{"sh", "-c", R"sh(find /proc/[0-9]*/fd -lname "$(realpath "$0")" 2>/dev/null | wc -l)sh",
                              m_path};
        const std::string count = TryTool(holders).output;
        return count.empty() ? -1 : std::stoi(count);
    }

private:
    std::filesystem::path m_path;
    std::optional<BackgroundTool> m_writer;
};

// The scanner's question about a smart playlist's file in the folder of playlists is left behind. When the file
// answers at last, it touches nothing of the window that has gone.
TEST_F(Shelf, NeitherKillNorTheEndWaitsLongerThanItsPatienceForAScanThatIsStuckOnAFile)
{
    for (const bool kill : {true, false})
    {
        SCOPED_TRACE(kill ? "kill" : "the end");
        StalledFile stalled{m_folder / L"Playlists" / L"stuck.wpl"};
        const Texts stored{L"C:\\before.m3u", stalled.Path().wstring(), L"C:\\after.m3u"};
        ASSERT_TRUE(LibraryFile{Folder()}.Save(stored));
        Start();
        ASSERT_TRUE(stalled.WaitForReader());
        EXPECT_TRUE(Shows({L"after", L"before"})); // the stuck file holds up neither the next nor the folders

        const auto start = std::chrono::steady_clock::now();
        if (kill)
            Kill();
        m_shelf.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
        // At "kill" the whole library is saved, the file that has not answered in it.
        EXPECT_THAT(LibraryFile{Folder()}.Load(), testing::UnorderedElementsAreArray(stored));
        EXPECT_TRUE(stalled.AnswerAndWaitUntilLetGo());
    }
}

// A dropped folder of a share that is down, here a loop of links, is walked at the next start once it can be listed:
// kept whether it was set aside or still queued at the end.
TEST_F(Shelf, AFolderThatCouldNotBeListedIsWalkedAtTheNextStart)
{
    m_folder.Write(L"away/a.m3u", "");
    RunTool({"ln", "-s", "far", m_folder / "far"});
    Start();
    Drop((m_folder / L"far").wstring());
    Drop((m_folder / L"away").wstring());
    ASSERT_TRUE(Shows({L"a"}));
    Kill();
    m_shelf.reset();

    RunTool({"rm", m_folder / "far"});
    m_folder.Write(L"far/b.m3u", "");
    Start();
    EXPECT_TRUE(Shows({L"a", L"b"}));
    Kill();
    m_shelf.reset();
    // Walked, so nothing is left to walk.
    EXPECT_FALSE(std::filesystem::exists(m_folder / L"Library.unfinished"));
}

// The count is only a hint, and one entry that cannot be read costs no other. A file read with damage is kept aside
// when it is first saved over.
TEST(LibraryFile, EveryEntryThatCanBeReadCounts)
{
    const TempFolder folder;
    const std::wstring settingsFolder = folder.Path().wstring() + L"\\";
    Texts paths;
    for (int i = 0; i < 40; ++i)
        paths.push_back(L"C:\\Lists\\" + std::to_wstring(i) + L".m3u");
    Texts without10 = paths;
    without10.erase(without10.begin() + 10);
    const Texts first20(paths.begin(), paths.begin() + 20);
    ASSERT_TRUE(LibraryFile{settingsFolder}.Save(paths));
    const std::string written = ReadBytes(folder / L"Library.dat");

    const auto replace = [&](std::string_view from, std::string to) {
        return [=] {
            std::string contents = written;
            return contents.replace(contents.find(from), from.size(), to);
        };
    };
    const struct
    {
        const char* name;
        std::function<std::string()> damage;
        const Texts& kept;
        bool damaged;
    } cases[] = {
        {"a count that says 5", replace("Count=\"40\"", "Count=\"5\""), paths, false},
        {"a negative count", replace("Count=\"40\"", "Count=\"-3\""), paths, false},
        {"a garbled count", replace("Count=\"40\"", "Count=\"4o\""), paths, false},
        {"no count", replace("Count=\"40\"", ""), paths, false},
        {"a garbled element", replace("10.m3u\" />", {"1\0\xFF<\"\x01 ", 8}), without10, true},
        {"a number that lost a digit", replace("<10 ", "<1O "), without10, true},
        {"a name that lost a letter", replace("<10 Filename", "<10 Fi#ename"), without10, true},
        {"junk holding a '>' over an entry", replace("<10 Filename=\"C:", "<1%&/*\"j>u#n=k>?! Fil%\"\xFF"), without10,
         true},
        {"junk that looks like tags over an entry", replace("<10 Filename=\"C:", "<x y=\"1\">z</a><b c=\"2\">q"),
         without10, true},
        {"a cut inside the list's end", [&] { return written.substr(0, written.find("</Playlists>") + 5); }, paths,
         true},
        {"a changed byte in the list's end", replace("</Playlists>", "</Playlixts>"), paths, true},
        {"a lost list", replace("<Playlists", "<Play\"ists"), paths, true},
        {"only the mark", [&] { return written.substr(0, 3); }, {}, true},
        {"an element that lost its '/'", replace("10.m3u\" />", "10.m3u\" >"), paths, true},
        {"a cut", [&] { return written.substr(0, written.find("<20 ")); }, first20, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string contents = test.damage();
        WriteBytes(folder / L"Library.dat", contents);
        std::filesystem::remove(folder / L"Library.damaged.dat");

        LibraryFile file{settingsFolder};
        EXPECT_TRUE(file.Load() == test.kept);
        ASSERT_TRUE(file.Save(test.kept));
        EXPECT_EQ(ReadBytes(folder / L"Library.damaged.dat"), test.damaged ? contents : "");
        EXPECT_TRUE(LibraryFile{settingsFolder}.Load() == test.kept);
    }
}

// At the reader's level: every cut keeps the playlists that lie wholly before it, and every changed or deleted byte
// those outside the tag that it touches; and what cannot be read is kept aside.
TEST(LibraryFile, EveryCutAndChangedByteKeepsThePlaylistsOutsideIt)
{
    SettingsDocument original;
    for (int i = 0; i < 40; ++i)
    {
        original.SetValue(L"Library.Playlists." + std::to_wstring(i) + L".Filename",
                          L"C:\\Lists\\" + std::to_wstring(i) + L".m3u");
    }
    original.SetValue(L"Library.Playlists.Count", L"40");
    const std::string written = original.WriteText();
    const std::vector<WrittenValue> entries = ValuesOf(written);
    ASSERT_EQ(entries.size(), 41u);

    std::vector<std::string> lost;
    ForEachDamage(written, [&](const std::string& contents, const Damage& damage) {
        SettingsDocument document;
        const bool whole = document.ReadText(contents);
        const LibraryFile::Contents read = LibraryFile::Read(document);
        for (const WrittenValue& entry : entries)
        {
            const std::wstring path = original.GetValue(Utf8ToWide(entry.key));
            const bool inValue = damage.position > entry.start && damage.position < entry.end;
            if (!entry.key.ends_with(".Filename") || std::ranges::count(read.paths, path) > 0)
                continue;
            if (damage.Spares(entry))
                lost.push_back(damage.Describe() + ": " + entry.key);
            else if (whole && read.whole && !inValue)
                lost.push_back(damage.Describe() + ": " + entry.key + " without a word");
        }
    });
    EXPECT_EQ(lost, std::vector<std::string>{});
}

class LibraryScannerTest : public testing::Test
{
protected:
    // What the scanner has found so far, in its order.
    const Texts& Found()
    {
        for (const SharedEntry& entry : m_scanner.TakePending(100))
            m_found.push_back(entry->path);
        return m_found;
    }

    testing::AssertionResult Finds(const Texts& paths)
    {
        if (WaitUntil([&] { return testing::Matches(testing::UnorderedElementsAreArray(paths))(Found()); }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << testing::PrintToString(m_found);
    }

    std::wstring Path(const wchar_t* name) const { return (m_folder / name).wstring(); }

    TempFolder m_folder;
    LibraryScanner m_scanner;
    Texts m_found;
};

TEST_F(LibraryScannerTest, NoticesThatAFileHasGone)
{
    const auto entry = std::make_shared<LibraryEntry>(Path(L"gone.m3u"), L"gone", false);
    m_scanner.QueueCheck(entry);
    ASSERT_TRUE(WaitUntil([&] { return m_scanner.TakeExistenceChanged(); }));
    EXPECT_FALSE(entry->exists);
}

// Files of one volume whose reads never answer: the first holds up nothing; once a second is stuck too, the volume's
// further work waits for one of them, and is neither asked nor lost meanwhile. Late answers are taken when they come.
TEST_F(LibraryScannerTest, StuckFilesHoldUpNoOtherWorkAndTheirAnswersAreTakenWhenTheyCome)
{
    StalledFile first{Path(L"first.wpl")};
    StalledFile second{Path(L"second.wpl")};
    m_folder.Write(L"plain.wpl", "<smil></smil>");
    m_folder.Write(L"nested/deeper.pls", "");
    m_folder.Write(L"dropped.m3u", "");

    m_scanner.QueueRequest({Path(L"first.wpl"), LibraryRequest::Kind::StoredFile});
    m_scanner.QueueRequest({Path(L"plain.wpl"), LibraryRequest::Kind::File});
    m_scanner.QueueRequest({Path(L"second.wpl"), LibraryRequest::Kind::StoredFile});
    m_scanner.QueueRequest({Path(L"first.wpl"), LibraryRequest::Kind::File}); // answered by the first question
    m_scanner.QueueRequest({Path(L"nested"), LibraryRequest::Kind::Folder});
    m_scanner.QueueRequest({Path(L"dropped.m3u"), LibraryRequest::Kind::Dropped});

    ASSERT_TRUE(first.WaitForReader());
    EXPECT_TRUE(Finds({Path(L"plain.wpl")}));
    ASSERT_TRUE(second.WaitForReader());
    // What the library's file would keep meanwhile: every file, whether it is asked about or waits.
    EXPECT_THAT(m_scanner.GetUntaken().files,
                testing::UnorderedElementsAre(Path(L"first.wpl"), Path(L"second.wpl"), Path(L"dropped.m3u")));

    ASSERT_TRUE(first.AnswerAndWaitUntilLetGo());
    EXPECT_TRUE(Finds({Path(L"plain.wpl"), Path(L"first.wpl"), Path(L"nested\\deeper.pls"), Path(L"dropped.m3u")}));
    EXPECT_THAT(m_scanner.GetUntaken().files, testing::ElementsAre(Path(L"second.wpl")));
    ASSERT_TRUE(second.AnswerAndWaitUntilLetGo());
    EXPECT_TRUE(Finds({Path(L"plain.wpl"), Path(L"first.wpl"), Path(L"nested\\deeper.pls"), Path(L"dropped.m3u"),
                       Path(L"second.wpl")}));
}

// A folder whose listing the disk answers with an error rather than that it is not there, here a loop of links as a
// share whose server is down answers at once, is walked again once it can be listed, rather than taken as empty.
TEST_F(LibraryScannerTest, AFolderThatCouldNotBeListedIsWalkedOnceItCanBe)
{
    m_folder.Write(L"away/a.m3u", "");
    RunTool({"ln", "-s", "far", m_folder / "far"});
    m_scanner.QueueRequest({Path(L"far"), LibraryRequest::Kind::Folder});
    m_scanner.QueueRequest({Path(L"away"), LibraryRequest::Kind::Folder});
    ASSERT_TRUE(Finds({Path(L"away\\a.m3u")}));
    // Meanwhile a rescan walks the rest of the tree again.
    m_scanner.Forget(LibraryEntry{Path(L"away\\a.m3u"), L"a", false});
    m_scanner.QueueRequest({Path(L"away"), LibraryRequest::Kind::Folder});
    ASSERT_TRUE(Finds({Path(L"away\\a.m3u"), Path(L"away\\a.m3u")}));
    // What the library's file keeps to walk at the next start.
    EXPECT_EQ(m_scanner.GetUntaken().folders, Texts{Path(L"far")});

    RunTool({"rm", m_folder / "far"});
    RunTool({"cp", "-r", m_folder / "away", m_folder / "far"});
    EXPECT_TRUE(Finds({Path(L"away\\a.m3u"), Path(L"away\\a.m3u"), Path(L"far\\a.m3u")}));
}

// A dropped or offered path whose kind the disk could not tell, as a dead share answers, is asked again as what it was
// given as, and taken for what the disk says once it can: a dropped playlist is no folder, an offered folder no file.
TEST_F(LibraryScannerTest, APathWhoseKindCouldNotBeToldIsAskedAgainUntilItCanBe)
{
    RunTool({"ln", "-s", "mix.m3u", m_folder / "mix.m3u"});
    RunTool({"ln", "-s", "far", m_folder / "far"});
    m_scanner.QueueRequest({Path(L"mix.m3u"), LibraryRequest::Kind::Dropped});
    m_scanner.QueueRequest({Path(L"far"), LibraryRequest::Kind::Offered});
    m_scanner.QueueRequest({Path(L"b.m3u"), LibraryRequest::Kind::Offered}); // not there: final
    ASSERT_TRUE(Finds({Path(L"b.m3u")}));

    RunTool({"rm", m_folder / "mix.m3u", m_folder / "far"});
    m_folder.Write(L"mix.m3u", "");
    m_folder.Write(L"far/a.m3u", "");
    EXPECT_TRUE(Finds({Path(L"b.m3u"), Path(L"mix.m3u"), Path(L"far\\a.m3u")}));
}

} // namespace
} // namespace ovra::test
