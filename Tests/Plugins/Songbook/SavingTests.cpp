#include "Base/BoundedCall.h"
#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Lists.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "SongbookRig.h"
#include "Support/HostTools.h"
#include "Support/MessageBoxes.h"

#include <gtest/gtest.h>

#include <thread>

namespace ovra::test {
namespace {

struct SongbookSaving : testing::Test, SongbookRig
{
    // A playlist opened, and its order changed.
    std::wstring OpenChangedList()
    {
        const std::wstring path = WriteList(L"l.m3u", "ba");
        Open(path);
        Command(ID_SORT_TITLE);
        return path;
    }

    const std::filesystem::path currentFile = profile / "Ovra.m3u8";
};

// The core's answer about one file, which comes only once the test lets it. The worker that waits for it shares this,
// since it may come back after the test has ended.
struct HeldAnswer
{
    explicit HeldAnswer(std::wstring file) : path(std::move(file)) {}

    const std::wstring path;
    std::atomic<bool> asked = false;
    std::atomic<bool> released = false;
    std::atomic<bool> answered = false;
};

FakeHost::Handler Holding(const std::shared_ptr<HeldAnswer>& held, FakeHost::Handler answer)
{
    return [held, answer = std::move(answer)](const ComponentMessage& message) {
        const bool holds = message.FindParameter(msg::Tags::kFileName)->Equals(held->path);
        if (holds)
        {
            held->asked = true;
            EXPECT_TRUE(WaitUntil([&] { return held->released.load(); }));
        }
        answer(message);
        held->answered = held->answered || holds;
    };
}

TEST_F(SongbookSaving, AnUnchangedListComesBackFromItsOwnFileAndAChangedOneFromOurs)
{
    Start();
    Open(WriteList(L"l.m3u", "cab"));
    Stop();
    WriteList(L"l.m3u", "cabd");
    Start();
    EXPECT_EQ(All() + Current(), L"cabdc");

    Command(ID_SORT_TITLE);
    Search(L"c.mp3"); // the current entry's row is now 0, and its position still 2
    Restart();
    EXPECT_EQ(All() + Current(), L"abcdc");
    EXPECT_TRUE(WaitForTitle(L"*l.m3u - Playlist"));
    EXPECT_EQ(loaded, L"");
    EXPECT_EQ(Session().GetRecentPlaylists()[0], (music / "l.m3u").native());
}

TEST_F(SongbookSaving, TheFileOfEarlierVersionsIsTakenOver)
{
    const auto oldFile = profile.Write("Ovra.m3u", "#EXTINF:1,old\nC:\\old.mp3\n");
    SetSetting(L"LastItemIndex", L"7");
    Start();
    EXPECT_EQ(All() + Current(), L"old");
    Restart();
    EXPECT_EQ(All(), L"old");
    EXPECT_FALSE(FileExists(oldFile));
}

TEST_F(SongbookSaving, ADamagedListKeepsAllThatCanBeReadAndIsKeptOnceBeforeItIsReplaced)
{
    using namespace std::string_literals;
    const std::string damaged =
        "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:1,a\r\nC:\\a.mp3\r\n#EXTINF:2,b\0\0\0\0\r\nC:\\b.mp3\r\n"
        "\xFF\xFE\xFD\x80\r\n#EXTINF:3,c\r\nC:\\c.mp3\r\n"s +
        std::string(512, '\0');
    WriteBytes(currentFile, damaged);
    const std::filesystem::path copy = profile / "Ovra.damaged.m3u8";
    Start();
    EXPECT_EQ(All(), L"abc");
    Restart();
    EXPECT_FALSE(std::filesystem::exists(copy)) << "nothing was replaced yet";

    Send(msg::DragDrop::kFileEnqueue, Touch(L"d.mp3"));
    ASSERT_TRUE(WaitUntilAdded());
    Restart();
    EXPECT_EQ(All(), L"a[b]c[d]");
    EXPECT_TRUE(ReadBytes(copy) == damaged);

    Send(msg::DragDrop::kFileEnqueue, Touch(L"e.mp3"));
    ASSERT_TRUE(WaitUntilAdded());
    Stop();
    EXPECT_TRUE(ReadBytes(copy) == damaged);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{profile.Path()}, {}), 2) << "a whole file is not kept";
}

TEST_F(SongbookSaving, EntriesNotYetTakenOverAreSaved)
{
    Start();
    Send(msg::DragDrop::kFileEnqueue, PathOf(L"a"));
    Send(msg::DragDrop::kFileEnqueue, PathOf(L"b"));
    while (host.Count(msg::Tags::kGetGenre) < 2) // no timer runs meanwhile
        Sleep(1);
    Restart();
    EXPECT_TRUE(All().starts_with(L"[a]")) << All();
}

// What the last run had not added comes once, each path whole: from the setting of a run before the paths were kept in
// a file of their own, separated there by "|", and from that file, one a line, where an address may hold a "|".
TEST_F(SongbookSaving, WhatTheLastRunHadNotAddedComesOnceAndWhole)
{
    const std::wstring address = L"http://radio.example/live?a=1|b=2";
    SetSetting(L"UnfinishedAdd", PathOf(L"a") + L"|" + PathOf(L"b"));
    profile.Write("Ovra.unfinished", WideToUtf8(address) + "\r\n");
    const auto paths = [&] {
        Texts all;
        for (const EntryPtr& entry : Session().GetList().GetEntries())
            all.push_back(entry->m_path);
        return all;
    };
    const Texts expected{PathOf(L"a"), PathOf(L"b"), address};
    Start();
    ASSERT_TRUE(WaitUntil([&] { return paths() == expected && !Session().GetAddingProgress(); }))
        << testing::PrintToString(paths());
    Restart();
    PumpFor(300ms);
    EXPECT_EQ(paths(), expected);
}

// Closed while a file's tags hold the loader, the files that it has found and the folder that it has still to list are
// saved, and the next start adds them: also when the list was saved to its playlist while the add went on.
struct UnfinishedAddCase
{
    const char* name;
    bool saved;
    friend void PrintTo(const UnfinishedAddCase& row, std::ostream* out) { *out << row.name; }
};

const UnfinishedAddCase kUnfinishedAdds[] = {{"Unsaved", false}, {"SavedMeanwhile", true}};

struct SongbookUnfinishedAdd : SongbookSaving, testing::WithParamInterface<UnfinishedAddCase>
{};

TEST_P(SongbookUnfinishedAdd, ComesAtTheNextStart)
{
    Touch(L"near/x.mp3");
    Touch(L"near/y.mp3");
    Touch(L"far/z.mp3");
    const auto tags = std::make_shared<HeldAnswer>((music / "near" / "x.mp3").native());
    host.On(msg::Tags::kGetUserString, Holding(tags, [](const ComponentMessage& message) {
                const std::wstring_view path = message.FindParameter(msg::Tags::kFileName)->View();
                message.Answer(msg::Tags::kGetUserString.value,
                               LongText{L"[" + std::wstring{FileNameOf(WithoutExtension(path))} + L"]"});
            }));
    Start();
    Open(WriteList(L"l.m3u", "a"));
    Session().Add((music / "near").native());
    Session().Add((music / "far").native());
    ASSERT_TRUE(WaitUntil([&] { return tags->asked.load(); }));
    if (GetParam().saved)
    {
        Command(ID_SAVE_PLAYLIST);
        EXPECT_TRUE(WaitUntil([&] { return !Session().HasChanges(); }));
    }
    Stop();
    EXPECT_EQ(Setting(L"ChangesMade"), L"1");

    tags->released = true;
    ASSERT_TRUE(WaitUntil([&] { return tags->answered.load(); }));
    Start();
    EXPECT_TRUE(WaitUntil([&] { return All() == L"a[x][y][z]" && !Session().GetAddingProgress(); })) << All();
}

INSTANTIATE_TEST_SUITE_P(All, SongbookUnfinishedAdd, testing::ValuesIn(kUnfinishedAdds),
                         [](const auto& row) { return row.param.name; });

// What a run that ends without a word, as by a crash, leaves behind: the list's own files and the settings as they
// were at a moment.
struct Leftovers
{
    explicit Leftovers(const SongbookSaving& rig)
    {
        for (const std::filesystem::path& file : {rig.currentFile, rig.profile / "Ovra.unfinished"})
            files.emplace_back(file, ReadWholeFile(file.native()));
        for (const wchar_t* name : {L"LastPlaylist", L"ChangesMade", L"LastItemIndex", L"UnfinishedAdd"})
            settings.emplace_back(name, rig.Setting(name));
    }

    void Restore(SongbookSaving& rig) const
    {
        for (const auto& [file, bytes] : files)
        {
            std::filesystem::remove(file);
            EXPECT_TRUE(!bytes || WriteToDisk(file.native(), *bytes)) << file;
        }
        for (const auto& [name, value] : settings)
            rig.SetSetting(name, value);
    }

    std::vector<std::pair<std::filesystem::path, std::optional<Bytes>>> files;
    std::vector<std::pair<std::wstring, std::wstring>> settings;
};

struct Crash
{
    const char* name;
    bool beforeTheAddCame; // but after it was resumed at a start
    friend void PrintTo(const Crash& crash, std::ostream* out) { *out << crash.name; }
};

const Crash kCrashes[] = {{"AfterTheAddCame", false}, {"AfterItWasResumed", true}};

struct SongbookCrash : SongbookSaving, testing::WithParamInterface<Crash>
{};

// A folder handed over to replace the list, whose disk had not said what it is by the close, is added at the next start
// rather than lost, and the list that it was to replace is kept, as nothing may be usable in it. A run that ends
// without saving its settings, as by a crash, neither adds it a second time at the start after nor loses it.
TEST_P(SongbookCrash, AFolderHandedOverWhileItsShareSleepsIsAddedAtTheNextStartOnce)
{
    Touch(L"far/z.mp3");
    struct Hold
    {
        std::wstring folder;
        std::atomic<bool> released = false;
        std::atomic<int> asked = 0;
    };
    const auto hold = std::make_shared<Hold>((music / "far").native());
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->folder)
        {
            ++hold->asked;
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });
    Start();
    Open(WriteList(L"l.m3u", "a"));
    Send(msg::DragDrop::kFile, hold->folder);
    ASSERT_TRUE(WaitUntil([&] { return hold->asked > 0; }));
    Stop();

    Start();
    std::optional<Leftovers> crash;
    if (GetParam().beforeTheAddCame)
    {
        ASSERT_TRUE(WaitUntil([&] { return Session().GetAddingProgress().has_value(); })); // resumed, and held
        crash.emplace(*this);
    }
    hold->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"a[z]" && !Session().GetAddingProgress(); })) << All();
    if (!crash)
        crash.emplace(*this);
    Stop();
    WatchDisk(nullptr);

    crash->Restore(*this);
    Start();
    EXPECT_TRUE(WaitUntil([&] { return All() == L"a[z]" && !Session().GetAddingProgress(); })) << All();
    PumpFor(300ms);
    EXPECT_EQ(All(), L"a[z]");
}

INSTANTIATE_TEST_SUITE_P(All, SongbookCrash, testing::ValuesIn(kCrashes),
                         [](const auto& row) { return row.param.name; });

// A file on a share that has stopped answering holds up a tag read or a measurement in the core for good.
TEST_F(SongbookSaving, WorkersStuckInTheCoreHoldUpTheEndTwoSecondsAtMostAndReportNothingMore)
{
    const auto length = std::make_shared<HeldAnswer>(PathOf(L"s"));
    const auto tags = std::make_shared<HeldAnswer>(PathOf(L"t"));
    host.On(msg::GetLength::kAction,
            Holding(length, [](const ComponentMessage& message) { message.Answer(msg::GetLength::kLength, 60'900); }));
    host.On(msg::Tags::kGetUserString, Holding(tags, [](const ComponentMessage&) {}));
    Start();
    Open(WriteList(L"l.m3u", "ba"));
    Send(msg::DragDrop::kFileEnqueue, PathOf(L"s"));
    ASSERT_TRUE(WaitUntil([&] { return length->asked.load(); }));
    Send(msg::DragDrop::kFileEnqueue, PathOf(L"t"));
    ASSERT_TRUE(WaitUntil([&] { return tags->asked.load(); }));
    Command(ID_SORT_FILE_NAME); // a change that only the end saves

    const auto ending = std::chrono::steady_clock::now();
    Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - ending, 2500ms);
    EXPECT_EQ(Setting(L"ChangesMade"), L"1");

    const int titles = host.Count(msg::Tags::kGetTitle);
    const int lengths = host.Count(msg::GetLength::kAction);
    length->released = true;
    tags->released = true;
    ASSERT_TRUE(WaitUntil([&] { return length->answered && tags->answered; }));
    PumpFor(100ms); // time for what a worker that was not stopped would ask next
    EXPECT_EQ(host.Count(msg::Tags::kGetTitle), titles);
    EXPECT_EQ(host.Count(msg::GetLength::kAction), lengths);

    Start();
    EXPECT_EQ(All(), L"abst"); // the file whose tags were out is kept too, to be read again
}

// With the file of the user's playlist on a share that has stopped answering, the windows would never show. A pipe
// answers at once here, so the read is held up on its way to the disk.
TEST_F(SongbookSaving, ALastPlaylistThatNeverAnswersHoldsUpTheStartNoLongerThanAnyFile)
{
    const auto released = std::make_shared<std::atomic<bool>>(false);
    const std::wstring stalled = (music / "far.m3u").native();
    WriteList(L"far.m3u", "ab");
    WatchDisk([released, stalled](const std::wstring& path) {
        if (path == stalled)
        {
            EXPECT_TRUE(WaitUntil([&] { return released->load(); }));
        }
    });
    profile.Write("Ovra.m3u8", "#EXTINF:1,ours\nC:\\ours.mp3\n");
    SetSetting(L"LastPlaylist", stalled);
    SetSetting(L"ChangesMade", L"0");
    SetSetting(L"RecentPlaylist00", stalled);
    SetSetting(L"RecentPlaylist01", (music / "gone.m3u").native());
    const std::wstring looping = (music / "loop.m3u").native(); // a link that answers with an error at once
    RunTool({"ln", "-s", looping, looping});
    SetSetting(L"RecentPlaylist02", looping);

    const auto starting = std::chrono::steady_clock::now();
    Start();
    EXPECT_LT(std::chrono::steady_clock::now() - starting, 1s);
    *released = true;
    WatchDisk(nullptr);
    EXPECT_EQ(All(), L"ours");
    EXPECT_TRUE(WaitForTitle(L"far.m3u - Playlist"));
    EXPECT_EQ(Session().GetRecentPlaylists()[0], stalled);
    EXPECT_EQ(Session().GetRecentPlaylists()[1], looping) << "only one that is not there goes";
    EXPECT_EQ(Session().GetRecentPlaylists()[2], L"");
}

// Holds every question about one file on its way to the disk, until released. The worker that waits shares the flags,
// since it may come back after the test has ended.
class HeldFile
{
public:
    explicit HeldFile(std::wstring path)
    {
        WatchDisk([held = m_held, path = std::move(path)](const std::wstring& asked) {
            if (asked != path)
                return;
            held->reached = true;
            EXPECT_TRUE(WaitUntil([&] { return held->released.load(); }));
        });
    }
    ~HeldFile()
    {
        Release();
        WatchDisk(nullptr);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    void Release() { m_held->released = true; }
    bool Reached() const { return m_held->reached; }

private:
    struct Flags
    {
        std::atomic<bool> reached = false;
        std::atomic<bool> released = false;
    };
    std::shared_ptr<Flags> m_held = std::make_shared<Flags>();
};

// Closes every "Save Playlist As" dialog that comes up while it lives, which runs its own loop, and counts them.
class SaveAsCloser
{
public:
    SaveAsCloser()
        : m_closer{[this](std::stop_token stop) {
              while (!stop.stop_requested())
              {
                  if (const HWND dialog = FindWindowW(nullptr, L"Save Playlist As"))
                  {
                      ++m_closed;
                      SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                  }
                  Sleep(10);
              }
          }}
    {}
    int Closed() const { return m_closed; }

private:
    std::atomic<int> m_closed = 0;
    std::jthread m_closer;
};

struct SongbookLastPlaylist : SongbookSaving
{
    // The copy of the list that the last run kept, and the playlist that it came from.
    std::wstring PrepareLastPlaylist(std::string_view copy, std::string_view file)
    {
        std::string contents;
        for (const char letter : copy)
            contents += std::string{"#EXTINF:10,"} + letter + "\n" + WideToUtf8(PathOf(std::wstring(1, letter))) + "\n";
        profile.Write("Ovra.m3u8", contents);
        const std::wstring path = WriteList(L"mix.m3u", file);
        SetSetting(L"LastPlaylist", path);
        SetSetting(L"ChangesMade", L"0");
        return path;
    }

    std::wstring OnDisk(const std::wstring& path) const
    {
        return LettersOf(TryReadingPlaylistFile(path, {}).entries.value_or(Entries{}));
    }

    // To a file that is held.
    void SaveLate()
    {
        const ExpectedMessageBox notYet{L"is not saved yet"};
        Command(ID_SAVE_PLAYLIST);
    }

    // The held file answers, but cannot be written.
    void FailHeldWrite(HeldFile& held, const std::wstring& path)
    {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        const ExpectedMessageBox complaint{L"Unable to save"};
        held.Release();
        EXPECT_TRUE(WaitUntil([&] { return !Session().IsSaving(); }));
        EXPECT_TRUE(complaint.Wait());
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
};

// A last playlist that answers after the start has stopped waiting for it takes the list's place then, unless the list
// has been changed meanwhile. Until it has answered nothing is written to it, as it may have been changed elsewhere:
// Save waits for it, and writes the list once it answers, unless it was changed elsewhere indeed.
struct LateLastPlaylist
{
    enum class Meanwhile
    {
        Nothing,
        Change,     // the list
        CancelOpen, // of another playlist
        Remove,     // the file, which is then not there
        FailedOpen, // of another playlist, which is not there
        FailedDrop, // of the same
    };
    const char* name;
    const char* copy; // kept from the last run; the file holds abc
    Meanwhile meanwhile;
    const wchar_t* list;   // once it has answered
    const wchar_t* onDisk; // then
    const wchar_t* told;   // then, if anything
    friend void PrintTo(const LateLastPlaylist& late, std::ostream* out) { *out << late.name; }
};

const LateLastPlaylist kLateLastPlaylists[] = {
    {"IsTakenWhenItAnswers", "ab", LateLastPlaylist::Meanwhile::Nothing, L"abc", L"abc", nullptr},
    {"IsTakenAfterAnOpenThatWasCancelled", "ab", LateLastPlaylist::Meanwhile::CancelOpen, L"abc", L"abc", nullptr},
    {"IsNotSavedOverOnceChangedElsewhere", "ab", LateLastPlaylist::Meanwhile::Change, L"ab[z]", L"abc",
     L"was not saved to"},
    {"IsSavedOverWhenItHoldsTheCopy", "abc", LateLastPlaylist::Meanwhile::Change, L"abc[z]", L"abc[z]", nullptr},
    {"IsWrittenWhenFoundNotThere", "ab", LateLastPlaylist::Meanwhile::Remove, L"ab", L"ab", nullptr},
    {"IsTakenAfterAnOpenThatFailed", "ab", LateLastPlaylist::Meanwhile::FailedOpen, L"abc", L"abc", nullptr},
    {"IsTakenAfterADropThatFailed", "ab", LateLastPlaylist::Meanwhile::FailedDrop, L"abc", L"abc", nullptr},
};

struct SongbookLateLastPlaylist : SongbookLastPlaylist, testing::WithParamInterface<LateLastPlaylist>
{};

TEST_P(SongbookLateLastPlaylist, IsNotSavedOverWithAnOlderCopy)
{
    const LateLastPlaylist& late = GetParam();
    const std::wstring path = PrepareLastPlaylist(late.copy, "abc");
    HeldFile held{path};
    Start();
    EXPECT_EQ(All(), Utf8ToWide(late.copy));
    EXPECT_TRUE(WaitForTitle(L"mix.m3u - Playlist"));
    EXPECT_TRUE(held.Reached());
    if (late.meanwhile == LateLastPlaylist::Meanwhile::Change)
    {
        Send(msg::DragDrop::kFileEnqueue, PathOf(L"z"));
        ASSERT_TRUE(WaitUntilAdded());
    }
    else if (late.meanwhile == LateLastPlaylist::Meanwhile::CancelOpen)
    {
        Session().LoadPlaylist(L"");
    }
    else if (late.meanwhile == LateLastPlaylist::Meanwhile::Remove)
    {
        std::filesystem::remove(path);
    }
    else if (late.meanwhile == LateLastPlaylist::Meanwhile::FailedOpen)
    {
        Session().LoadPlaylist((music / "none.m3u").native());
    }
    else if (late.meanwhile == LateLastPlaylist::Meanwhile::FailedDrop)
    {
        Session().ReplaceAndPlay((music / "none.m3u").native());
    }

    const SaveAsCloser closer;
    SaveLate();
    std::optional<ExpectedMessageBox> told;
    if (late.told)
        told.emplace(late.told);
    held.Release();
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsPlaylistBeingRead() && All() == late.list; })) << All();
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsSaving() && OnDisk(path) == late.onDisk; })) << OnDisk(path);
    if (told)
    {
        EXPECT_TRUE(told->Wait());
    }
    EXPECT_EQ(closer.Closed(), 0);
}

INSTANTIATE_TEST_SUITE_P(All, SongbookLateLastPlaylist, testing::ValuesIn(kLateLastPlaylists),
                         [](const auto& row) { return row.param.name; });

// A Save while the last playlist is still being read says once that it is not saved yet, though the write that
// follows the read waits for its file too, and though both may answer while the box is still up, in its own loop.
TEST_F(SongbookLastPlaylist, ASaveThatWaitsForTheReadAndThenForTheWriteSaysSoOnce)
{
    for (const bool whileBoxUp : {false, true})
    {
        struct Holds
        {
            std::atomic<bool> readReleased = false;
            std::atomic<bool> writeReleased = false;
            std::atomic<int> askedSince = 0; // since the read was released
        };
        const auto holds = std::make_shared<Holds>();
        const std::wstring path = PrepareLastPlaylist("ab", "ab");
        WatchDisk([holds, path](const std::wstring& asked) {
            if (asked != path)
                return;
            const bool beforeRead = !holds->readReleased;
            holds->askedSince += beforeRead ? 0 : 1;
            EXPECT_TRUE(WaitUntil([&] { return (beforeRead ? holds->readReleased : holds->writeReleased).load(); }));
        });
        Start();
        ASSERT_TRUE(Session().IsPlaylistBeingRead());
        Send(msg::DragDrop::kFileEnqueue, PathOf(L"z")); // which the file is then saved over with, as it holds the copy
        ASSERT_TRUE(WaitUntilAdded());
        // Keeps the box up until the read and the write have come, past the interface's wait for the write.
        std::jthread boxKeeper;
        if (whileBoxUp)
        {
            std::atomic<bool> paused = false;
            boxKeeper = std::jthread{[&paused, holds] {
                const auto pause = MessageBoxWatchdog::Pause();
                paused = true;
                EXPECT_TRUE(WaitUntil([] { return IsWindowVisible(FindWindowW(nullptr, L"Not saved yet")) != FALSE; }));
                holds->readReleased = true;
                EXPECT_TRUE(WaitUntil([&] { return holds->askedSince > 0; }));
                std::this_thread::sleep_for(3 * PlaylistSession::kPatience);
                holds->writeReleased = true;
                std::this_thread::sleep_for(3 * PlaylistSession::kPatience);
            }};
            ASSERT_TRUE(WaitUntil([&] { return paused.load(); }));
        }
        SaveLate();
        holds->readReleased = true;
        ASSERT_TRUE(WaitUntil([&] { return holds->askedSince > 0; }));
        PumpFor(3 * PlaylistSession::kPatience); // past the interface's wait for the write, when a second box came
        holds->writeReleased = true;
        EXPECT_TRUE(WaitUntil([&] { return !Session().IsSaving(); })) << whileBoxUp;
        EXPECT_EQ(OnDisk(path), L"ab[z]") << whileBoxUp;
        WatchDisk(nullptr);
        Stop();
    }
}

// A playlist dropped that cannot be read yet is no reason to keep the last playlist's answer once the list has been
// changed, as it only says whether the file may be saved over: a Save then writes it.
TEST_F(SongbookLastPlaylist, ADropThatKeepsFailingLeavesTheSaveOfTheLastPlaylist)
{
    const std::wstring path = PrepareLastPlaylist("ab", "ab");
    const std::wstring dropped = WriteList(L"dropped.m3u", "xy");
    UniqueHandle lock{CreateFileW(dropped.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    {
        HeldFile held{path};
        Start();
        EXPECT_TRUE(held.Reached());
        Send(msg::DragDrop::kFileEnqueue, PathOf(L"z"));
        ASSERT_TRUE(WaitUntilAdded());
        Session().ReplaceAndPlay(dropped);
    }
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsPlaylistBeingRead(); }));
    const SaveAsCloser closer;
    Command(ID_SAVE_PLAYLIST);
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsSaving() && OnDisk(path) == L"ab[z]"; })) << OnDisk(path);
    EXPECT_EQ(closer.Closed(), 0);
    EXPECT_EQ(All(), L"ab[z]");
}

// Closed before the last playlist answered, with the list changed, the next run does not save over it either.
TEST_F(SongbookLastPlaylist, OneNotReadBeforeTheCloseIsNotSavedOverAtTheNextStart)
{
    const std::wstring path = PrepareLastPlaylist("ab", "abc");
    {
        HeldFile held{path};
        Start();
        EXPECT_TRUE(held.Reached());
        Send(msg::DragDrop::kFileEnqueue, PathOf(L"z"));
        ASSERT_TRUE(WaitUntilAdded());
        Stop();
    }
    Start();
    EXPECT_EQ(All(), L"ab[z]");
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsPlaylistBeingRead(); }));
    const SaveAsCloser closer;
    Command(ID_SAVE_PLAYLIST);
    EXPECT_EQ(closer.Closed(), 1);
    EXPECT_EQ(OnDisk(path), L"abc");
}

// "Could not read" is no answer that the file is not there, so the file is not saved over; one that is not there is.
TEST_F(SongbookLastPlaylist, OneThatCouldNotBeReadIsNotSavedOverUnlessItIsNotThere)
{
    for (const bool gone : {false, true})
    {
        const std::wstring path = PrepareLastPlaylist("ab", "abc");
        UniqueHandle lock{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        if (gone)
        {
            lock.reset();
            std::filesystem::remove(path);
        }
        Start();
        EXPECT_EQ(All(), L"ab");
        EXPECT_TRUE(WaitUntil([&] { return !Session().IsPlaylistBeingRead(); }));
        lock.reset();

        const SaveAsCloser closer;
        Command(ID_SAVE_PLAYLIST);
        EXPECT_EQ(closer.Closed(), gone ? 0 : 1) << gone;
        EXPECT_EQ(OnDisk(path), gone ? L"ab" : L"abc") << gone;
        Stop();
    }
}

// An error is no answer: the file is read again later, and taken once it can be read.
TEST_F(SongbookLastPlaylist, OneThatCouldNotBeReadIsTakenOnceItCanBe)
{
    const std::wstring path = PrepareLastPlaylist("ab", "abc");
    UniqueHandle lock{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    Start();
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsPlaylistBeingRead(); }));
    EXPECT_EQ(All(), L"ab");
    lock.reset();
    EXPECT_TRUE(WaitUntil([&] { return All() == L"abc"; })) << All();
    EXPECT_FALSE(Session().IsPlaylistUnread());
}

// Opened from the menu or dropped, a playlist that never answers leaves the list as it was, and the interface waits for
// it no longer than for any file.
TEST_F(SongbookSaving, APlaylistThatNeverAnswersIsLeftAloneWhenOpened)
{
    const auto released = std::make_shared<std::atomic<bool>>(false);
    const std::wstring stalled = (music / "far.m3u").native();
    WriteList(L"far.m3u", "ab");
    profile.Write("Ovra.m3u8", "#EXTINF:1,ours\nC:\\ours.mp3\n");
    Start();
    WatchDisk([released, stalled](const std::wstring& path) {
        if (path == stalled)
        {
            EXPECT_TRUE(WaitUntil([&] { return released->load(); }));
        }
    });

    for (const auto open : {&PlaylistSession::LoadPlaylist, &PlaylistSession::ReplaceAndPlay})
    {
        const auto opening = std::chrono::steady_clock::now();
        (Session().*open)(stalled);
        EXPECT_LT(std::chrono::steady_clock::now() - opening, 1s);
        EXPECT_EQ(All(), L"ours");
    }
    *released = true;
    WatchDisk(nullptr);
}

TEST_F(SongbookSaving, AFileThatCouldNotBeReadIsNotReplacedByAnEmptyList)
{
    const std::string contents = "C:\\kept.mp3";
    WriteBytes(currentFile, contents);
    UniqueHandle lock{CreateFileW(currentFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    Start();
    lock.reset();
    EXPECT_EQ(All(), L"");
    Stop();
    EXPECT_EQ(ReadBytes(currentFile), contents);
}

TEST_F(SongbookSaving, AFailedSaveSaysSoAndAbandonsWhatAskedForIt)
{
    Start();
    const std::wstring path = OpenChangedList();
    const std::string before = ReadBytes(path);

    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        const ExpectedMessageBox question{L"Save changes to l.m3u?", IDYES};
        const ExpectedMessageBox complaint{L"Unable to save"};
        bool cleared = true;
        Deliver(*component, msg::kClearList, msg::kClearList.value(cleared));
        EXPECT_FALSE(cleared);
    }
    EXPECT_EQ(All(), L"ab");
    EXPECT_TRUE(Session().HasChanges());
    EXPECT_EQ(ReadBytes(path), before);

    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const ExpectedMessageBox question{L"Save changes to l.m3u?", IDYES};
    Command(ID_NEW_PLAYLIST);
    EXPECT_TRUE(WaitForTitle(L"Playlist - 0 files"));
    Command(ID_FIRST_RECENT);
    EXPECT_EQ(All(), L"ab");
}

// The interface does not wait for a file that has not answered: the list counts as saved, and is written once the file
// answers, in the order saved; a write that fails then says so, and leaves the list changed.
TEST_F(SongbookLastPlaylist, ASaveThatItsFileAnswersLateIsWrittenThen)
{
    Start();
    const std::wstring path = OpenChangedList();
    const std::string before = ReadBytes(path);
    {
        HeldFile held{path};
        {
            const ExpectedMessageBox notYet{L"is not saved yet"};
            Command(ID_SAVE_PLAYLIST);
            Command(ID_MIX); // the list changes while the write is out, and is saved again below
            Command(ID_SORT_TITLE);
            Send(msg::DragDrop::kFileEnqueue, PathOf(L"c"));
            ASSERT_TRUE(WaitUntilAdded());
        }
        const ExpectedMessageBox second{L"is not saved yet"};
        Command(ID_SAVE_PLAYLIST);
        EXPECT_TRUE(held.Reached());
        EXPECT_TRUE(WaitForTitle(L"l.m3u - Playlist"));
        EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsSaving(); }));
    EXPECT_EQ(OnDisk(path), L"ab[c]");

    Command(ID_SORT_FILE_NAME);
    Send(msg::DragDrop::kFileEnqueue, PathOf(L"d"));
    ASSERT_TRUE(WaitUntilAdded());
    HeldFile held{path};
    SaveLate();
    EXPECT_FALSE(Session().HasChanges());
    FailHeldWrite(held, path);
    EXPECT_TRUE(Session().HasChanges());
    EXPECT_EQ(OnDisk(path), L"ab[c]");
}

// Writes of one file wait for each other, and for nothing else.
TEST_F(SongbookLastPlaylist, ASaveToAFileThatHasNotAnsweredHoldsUpNoOtherFile)
{
    Start();
    const std::wstring path = OpenChangedList();
    HeldFile held{path};
    SaveLate();
    EXPECT_TRUE(held.Reached());
    const std::wstring other = (music / "other.m3u").native();
    EXPECT_TRUE(Session().SavePlaylistAs(other, std::chrono::steady_clock::now() + 5s));
    EXPECT_EQ(OnDisk(other), L"ab");
    EXPECT_TRUE(Session().IsSaving());
    held.Release();
    EXPECT_TRUE(WaitUntil([&] { return !Session().IsSaving(); }));
    EXPECT_EQ(OnDisk(path), L"ab");
}

// Until its write has answered, the list may still be lost to it, so it is not left without asking; and when the file
// does not answer in time to a Save then, the list stays.
TEST_F(SongbookLastPlaylist, AListWhoseWriteIsOutIsNotLeftUntilItIsWritten)
{
    Start();
    const std::wstring path = OpenChangedList();
    const std::string before = ReadBytes(path);
    HeldFile held{path};
    SaveLate();
    {
        const ExpectedMessageBox question{L"Save changes to l.m3u?", IDYES};
        const ExpectedMessageBox notYet{L"is not saved yet"};
        Command(ID_NEW_PLAYLIST);
    }
    EXPECT_EQ(All(), L"ab");
    FailHeldWrite(held, path);
    EXPECT_TRUE(Session().HasChanges());
    EXPECT_EQ(All(), L"ab");
    EXPECT_EQ(ReadBytes(path), before);
}

// A write that fails while a dialog of ours is up says so once the dialog has closed, rather than on top of it.
TEST_F(SongbookLastPlaylist, AWriteThatFailsWhileADialogIsUpSaysSoOnceItHasClosed)
{
    Start();
    const std::wstring path = OpenChangedList();
    HeldFile held{path};
    SaveLate();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    std::atomic<bool> toldTooSoon = false;
    std::optional<ExpectedMessageBox> complaint;
    std::jthread user{[&] {
        const HWND dialog = WaitForWindow(L"Add files to playlist");
        held.Release();
        // The write ends on the timer, which runs in the dialog's own loop.
        const auto until = std::chrono::steady_clock::now() + 1s;
        while (std::chrono::steady_clock::now() < until)
        {
            toldTooSoon = toldTooSoon || FindWindowW(nullptr, L"Error") != nullptr;
            Sleep(10);
        }
        complaint.emplace(L"Unable to save");
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }};
    Command(ID_ADD_FILES);
    user.join();
    EXPECT_FALSE(toldTooSoon);
    EXPECT_TRUE(complaint->Wait());
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The close waits for a write that is out as long as for the workers; what has not answered by then is told, and the
// list comes back from our own copy at the next start.
TEST_F(SongbookLastPlaylist, AtTheCloseASaveStillOutIsWaitedForAndOneNeverWrittenIsTold)
{
    for (const bool answers : {true, false})
    {
        Start();
        const std::wstring path = OpenChangedList();
        const std::string before = ReadBytes(path);
        {
            HeldFile held{path};
            SaveLate();
            EXPECT_TRUE(held.Reached());
            std::optional<ExpectedMessageBox> told;
            if (!answers)
                told.emplace(L"was not saved to these files");
            const std::jthread waking{[&] {
                if (answers)
                {
                    Sleep(500);
                    held.Release();
                }
            }};
            Stop();
            if (told)
            {
                EXPECT_TRUE(told->Text().find(path) != std::wstring::npos) << answers;
            }
        }
        if (answers)
        {
            EXPECT_EQ(OnDisk(path), L"ab");
            EXPECT_EQ(Setting(L"ChangesMade"), L"0");
        }
        else
        {
            EXPECT_EQ(ReadBytes(path), before);
            EXPECT_EQ(Setting(L"ChangesMade"), L"1");
        }
        Start();
        EXPECT_EQ(All(), L"ab") << answers;
        Stop();
    }
}

// A write turned away, as too many calls are out elsewhere, is asked again at the close while it waits, and written
// once a call has ended; only one that still cannot start by the deadline is told as not written.
TEST_F(SongbookLastPlaylist, AtTheCloseAWriteTurnedAwayIsAskedAgainUntilACallIsFree)
{
    for (const bool frees : {true, false})
    {
        SCOPED_TRACE(frees ? "a call ends" : "none ends");
        Start();
        const std::wstring path = OpenChangedList();
        const auto released = std::make_shared<std::atomic<bool>>(false);
        std::vector<BoundedCall<bool>> stuck;
        for (bool started = true; started && stuck.size() < 64;)
        {
            started = stuck
                          .emplace_back([released] {
                              EXPECT_TRUE(WaitUntil([&] { return released->load(); }, 30s));
                              return true;
                          })
                          .IsStarted();
        }
        ASSERT_FALSE(stuck.back().IsStarted());
        SaveLate();
        EXPECT_TRUE(Session().IsSaving());
        {
            std::optional<ExpectedMessageBox> told;
            if (!frees)
                told.emplace(L"was not saved to these files");
            const std::jthread freeing{[released, frees] {
                Sleep(500);
                *released = frees;
            }};
            Stop();
        }
        *released = true;
        EXPECT_EQ(OnDisk(path), frees ? L"ab" : L"ba");
        EXPECT_EQ(Setting(L"ChangesMade"), frees ? L"0" : L"1");
        for (BoundedCall<bool>& call : stuck)
            call.Wait(std::chrono::steady_clock::now() + 5s);
    }
}

TEST_F(SongbookSaving, AnotherFormatIsNeverSavedOver)
{
    const std::string contents = "[playlist]\nFile1=http://radio\nnumberofentries=1";
    const auto original = music.Write("l.pls", contents);
    Start();
    for (const auto& [typed, written] : {std::pair{L"new", L"new.m3u8"}, {L"new.pls", L"new.pls.m3u8"}})
    {
        Open(original);
        const std::jthread user{[path = music / typed] {
            const HWND dialog = WaitForWindow(L"Save Playlist As");
            SendMessageW(FindControlOfClass(dialog, L"Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        }};
        Command(ID_SAVE_PLAYLIST);
        EXPECT_EQ(ReadBytes(original), contents);
        EXPECT_TRUE(ReadBytes(music / written).starts_with("\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:"));
        EXPECT_TRUE(WaitForTitle(written + std::wstring{L" - Playlist"}));
    }
}

// Whether a file of that name is there is not known, so the user is told, rather than asked for another name.
TEST_F(SongbookSaving, SaveAsToAFolderThatHasNotAnsweredSaysSoOnce)
{
    const auto original = music.Write("l.pls", "[playlist]\nFile1=http://radio\nnumberofentries=1");
    Start();
    Open(original);
    const std::wstring path = (music / "new.pls.m3u8").native();
    HeldFile held{path};
    std::atomic<int> dialogs = 0;
    const std::jthread user{[&](std::stop_token stop) {
        while (!stop.stop_requested())
        {
            if (const HWND dialog = FindWindowW(nullptr, L"Save Playlist As"); dialog && IsWindowVisible(dialog))
            {
                const std::wstring typed = (music / "new.pls").native();
                if (++dialogs == 1)
                    SendMessageW(FindControlOfClass(dialog, L"Edit"), WM_SETTEXT, 0,
                                 reinterpret_cast<LPARAM>(typed.c_str()));
                PostMessageW(dialog, WM_COMMAND, dialogs == 1 ? IDOK : IDCANCEL, 0);
                EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
            }
            Sleep(10);
        }
    }};
    {
        const ExpectedMessageBox told{L"The folder of the file"};
        Command(ID_SAVE_PLAYLIST);
    }
    EXPECT_TRUE(held.Reached());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(SongbookSaving, AnM3uIsAnsiUnlessThatWouldSpoilAPath)
{
    Start();
    const std::wstring path = WriteList(L"l.m3u", "a");
    Open(path);
    Command(ID_SAVE_PLAYLIST);
    EXPECT_TRUE(ReadBytes(path).starts_with("#EXTM3U"));

    const std::wstring foreign = PathOf(L"\u0416\u0905"); // no code page has both
    Send(msg::DragDrop::kFileEnqueue, foreign);
    ASSERT_TRUE(WaitUntilAdded());
    Command(ID_SAVE_PLAYLIST);
    Restart();
    EXPECT_TRUE(Session().GetList().Find(foreign));
}

} // namespace
} // namespace ovra::test
