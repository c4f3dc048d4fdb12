#include "Base/BoundedCall.h"
#include "Framework/Messages/CoreMessages.h"
#include "Songbook/Files/Disk.h"
#include "SongbookRig.h"
#include "Support/HostTools.h"
#include "Support/Input.h"
#include "Support/MessageBoxes.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

namespace Drop = msg::DragDrop;

struct SongbookAdding : testing::Test, SongbookRig
{
    SongbookAdding() { Start(); }

    // Holds the loader's reading of the file until `released`; `reading` tells that it has begun.
    void HoldReading(const wchar_t* name, std::atomic<bool>& reading, const std::atomic<bool>& released)
    {
        host.On(msg::Tags::kGetGenre, [&reading, &released, path = PathOf(name)](const ComponentMessage& message) {
            if (message.FindParameter(msg::Tags::kFileName)->Equals(path))
            {
                reading = true;
                EXPECT_TRUE(WaitUntil([&] { return released.load(); }));
            }
        });
    }
};

TEST_F(SongbookAdding, AFolderIsWalkedOnceBreadthFirstAndPlayed)
{
    for (const wchar_t* name : {L"a/deep/e.mp3", L"a/d.MP3", L"b.mp3", L"c.mp2", L"c.jpg", L".x.mp3", L".git/y.mp3"})
        Touch(name);
    WriteList(L"inside.m3u", "z");
    RunTool({"ln", "-s", music.Path(), music / "a/deep/circle"});

    Send(Drop::kFile, music.Path()); // the disk is asked on another thread whether it is a folder
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[b][c][d][e]" && !Session().GetAddingProgress(); })) << All();
    RunTool({"rm", music / "a/deep/circle"});
    EXPECT_EQ(played + Selected(), L"b[b]");
    EXPECT_TRUE(WaitForTitle(L"Playlist - 4 files"));
    EXPECT_TRUE(WaitUntil([&] { return Session().GetList().GetTotalSeconds() == 4 * 60; }));
}

TEST_F(SongbookAdding, EnqueuedPathsAreAppendedAndTheFirstIsPreloaded)
{
    host.Answer(msg::kGetIsStopped, 1);
    bool wasPlaylist = false;
    Send(Drop::kFileEnqueue, PathOf(L"a"));
    Deliver(*component, Drop::kFileEnqueue, Drop::kFileName(PathText{music.Write("L.M3U", "b.mp3").native()}),
            Drop::kWasPlaylist(wasPlaylist));
    Send(Drop::kMultiFilesEnqueue, L"https://radio/c.php");
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[a][b][c]"; })) << All();
    EXPECT_TRUE(wasPlaylist);
    EXPECT_EQ(loaded, PathOf(L"a"));
    EXPECT_EQ(played, L"");
}

TEST_F(SongbookAdding, WhatCannotBeOpenedLeavesTheListAlone)
{
    Open(WriteList(L"l.m3u", "ab"));
    Open(music / "missing.m3u");
    Send(Drop::kFile, music / "missing.pls");
    Send(Drop::kFile, Touch(L"cover.jpg"));
    Send(Drop::kMultiFiles, Touch(L"notes"));
    Send(Drop::kMultiEnd);
    EXPECT_EQ(All(), L"ab");
    EXPECT_EQ(played, L"a");
    EXPECT_TRUE(WaitForTitle(L"l.m3u - Playlist"));
}

// Nothing is asked about the changes for a drop that can change nothing: a box here fails the test.
TEST_F(SongbookAdding, ADropThatCannotBeUsedAsksNothingOfAChangedList)
{
    Open(WriteList(L"l.m3u", "ba"));
    Command(ID_SORT_TITLE);
    Send(Drop::kFile, Touch(L"readme.txt"));
    Send(Drop::kMultiFiles, Touch(L"notes"));
    Send(Drop::kMultiEnd);
    EXPECT_EQ(All() + played, L"abb");
}

TEST_F(SongbookAdding, SeveralDroppedFilesReplaceTheListOnceOrNotAtAll)
{
    const auto dropSeveral = [&](int answer) {
        const ExpectedMessageBox question{L"Save changes to l.m3u?", answer};
        for (const std::wstring& path : {Touch(L"cover.jpg"), PathOf(L"y"), PathOf(L"x")})
            Send(Drop::kMultiFiles, path);
        Send(Drop::kMultiEnd);
        EXPECT_TRUE(WaitUntilAdded());
    };
    Open(WriteList(L"l.m3u", "ba"));
    Command(ID_SORT_TITLE);

    dropSeveral(IDCANCEL);
    EXPECT_EQ(All() + played, L"abb");
    dropSeveral(IDNO);
    EXPECT_EQ(All() + played, L"[y][x]by");
}

TEST_F(SongbookAdding, ADropOnTheWindowLandsAtTheRowAndForwardsTheRest)
{
    Texts forwarded;
    host.On(Drop::kMultiFiles, [&](const ComponentMessage& message) {
        forwarded.push_back(message.FindParameter(Drop::kFileName)->ToString());
        component->HandleMessage(const_cast<ComponentMessage*>(&message));
    });
    Open(WriteList(L"l.m3u", "a=b=c"));
    Search(L"=");
    const POINT secondRow = PointIn(ListBox(), 30, 20);
    SetCursorPos(secondRow.x, secondRow.y);

    const std::wstring cover = Touch(L"cover.jpg");
    DropFiles(Window(), {PathOf(L"x"), cover, WriteList(L"more.m3u", "yz")});
    ASSERT_TRUE(WaitUntilAdded());
    EXPECT_EQ(All(), L"a=b[x]yz=c");
    EXPECT_EQ(forwarded, Texts{cover});

    Send(Drop::kFileEnqueue, PathOf(L"w"));
    ASSERT_TRUE(WaitUntilAdded());
    EXPECT_EQ(All(), L"a=b[x]yz=c[w]");
}

TEST_F(SongbookAdding, ClearingDoesNotWaitForTheLoaderAndDropsItsWork)
{
    std::atomic<bool> reading = false;
    std::atomic<bool> released = false;
    HoldReading(L"slow", reading, released);
    for (const wchar_t* name : {L"a", L"slow", L"b", L"c"})
        Send(Drop::kFileEnqueue, PathOf(name));
    EXPECT_TRUE(WaitUntil([&] { return reading.load(); }));
    EXPECT_TRUE(WaitForTitle(L"Playlist - Adding 4 files..."));

    Send(Drop::kFile, PathOf(L"new"));
    released = true;
    EXPECT_TRUE(WaitUntilAdded());
    EXPECT_EQ(All(), L"[new]");
    Stop();
}

// An abort drops every path still to come, those set aside for their disk included, and the entry being made, keeps
// what has arrived, and ends the progress in the title at once, though the loader is still stuck on a file.
TEST_F(SongbookAdding, AnAbortedAddStopsAtOnceAndSaysSo)
{
    std::atomic<bool> reading = false;
    std::atomic<bool> released = false;
    HoldReading(L"slow", reading, released);
    const std::filesystem::path failing = music / "far";
    RunTool({"ln", "-s", "far", failing}); // a folder whose disk cannot tell what it is, asked again in a second
    for (const std::wstring& path : {PathOf(L"a"), failing.native(), PathOf(L"slow"), PathOf(L"b")})
        Session().Add(path);
    ASSERT_TRUE(WaitUntil([&] { return reading.load(); }));
    EXPECT_TRUE(WaitForTitle(L"Playlist - Adding 3 files..."));

    Session().AbortAdding();
    EXPECT_TRUE(WaitForTitle(L"Playlist - 1 files"));
    EXPECT_FALSE(Session().GetAddingProgress());
    RunTool({"rm", failing});
    Touch(L"far/x.mp3");
    released = true;
    PumpFor(1500ms); // past the pause after which the folder would be asked about again
    EXPECT_EQ(All(), L"[a]");
    EXPECT_EQ(TextOf(Window()), L"Playlist - 1 files");
    Stop();
}

// On a share that has stopped answering, asking whether a path is a folder may never come back.
TEST_F(SongbookAdding, ANameThatSaysWhatItIsIsNotLookedUpOnTheInterfaceThread)
{
    struct Checks
    {
        std::mutex lock;
        Texts askedHere; // by the interface thread
        std::atomic<bool> released = false;
    };
    const auto checks = std::make_shared<Checks>();
    const std::wstring distant = PathOf(L"far");
    WatchDisk([checks, distant, here = GetCurrentThreadId()](const std::wstring& path) {
        if (GetCurrentThreadId() == here)
        {
            const std::lock_guard lock{checks->lock};
            checks->askedHere.push_back(path);
        }
        if (path == distant)
        {
            EXPECT_TRUE(WaitUntil([&] { return checks->released.load(); }));
        }
    });

    const auto before = std::chrono::steady_clock::now();
    Send(Drop::kFileEnqueue, distant);
    Send(Drop::kMultiFilesEnqueue, WriteList(L"l.m3u", "a"));
    DropFiles(Window(), {PathOf(L"b"), WriteList(L"m.pls", "c")});
    PumpFor(100ms);
    const std::wstring replacing = WriteList(L"n.m3u", "d");
    Send(Drop::kFile, replacing);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_EQ(All(), L"d");

    Send(Drop::kFileEnqueue, distant);
    checks->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"d[far]"; })) << All();
    WatchDisk(nullptr);
    const std::lock_guard lock{checks->lock};
    EXPECT_EQ(checks->askedHere, Texts{}); // not even the playlist that replaces the list
}

// On a share that has stopped answering, the loader's questions to the disk never come back. Here they are held up on
// their way to the disk.
struct HeldPath
{
    const char* name;
    const wchar_t* path; // in the music folder, which holds a folder "far" with a track, and a playlist "far.m3u"
    int answered;        // the loader first asks what a path is, then reads or lists it; the rest is held
    const wchar_t* list; // in the end, with the track queued after it

    friend void PrintTo(const HeldPath& held, std::ostream* out) { *out << held.name; }
};

const HeldPath kHeldPaths[] = {
    {"APlaylist", L"far.m3u", 1, L"[b]"},
    {"AFolder", L"far", 1, L"[b]"},
    {"APathOfUnknownKind", L"far.mp3", 0, L"[far][b]"}, // taken for a track; its tags are fetched later
};

struct SongbookHeldPath : SongbookAdding, testing::WithParamInterface<HeldPath>
{};

TEST_P(SongbookHeldPath, HoldsUpNoPathQueuedAfterItNorTheEnd)
{
    struct Hold
    {
        std::wstring path;
        int answered = 0;
        std::wstring late; // held from the first question on
        std::atomic<int> asked = 0;
        std::atomic<bool> lateAsked = false;
        std::atomic<bool> released = false;
    };
    Touch(L"far/a.mp3");
    WriteList(L"far.m3u", "a");
    const auto hold = std::make_shared<Hold>((music / GetParam().path).native(), GetParam().answered, PathOf(L"late"));
    WatchDisk([hold](const std::wstring& path) {
        if ((path == hold->path && hold->asked++ >= hold->answered) ||
            (path == hold->late && !hold->lateAsked.exchange(true)))
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });

    const auto queued = std::chrono::steady_clock::now();
    Session().Add(hold->path);
    Session().Add(PathOf(L"b"));
    ASSERT_TRUE(WaitUntil([&] { return Session().GetList().Find(PathOf(L"b")) != nullptr; }));
    EXPECT_LT(std::chrono::steady_clock::now() - queued, 2500ms + 200ms); // the wait for the disk, and a few ticks
    EXPECT_TRUE(WaitUntil([&] { return All() == GetParam().list; })) << All();

    // A path still held is not asked about again: another one holds the loader at the end.
    Session().Add(hold->late);
    ASSERT_TRUE(WaitUntil([&] { return hold->lateAsked.load(); }));
    const auto ending = std::chrono::steady_clock::now();
    Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - ending, 2500ms);
    hold->released = true;
    WatchDisk(nullptr);
}

INSTANTIATE_TEST_SUITE_P(All, SongbookHeldPath, testing::ValuesIn(kHeldPaths),
                         [](const auto& row) { return row.param.name; });

// A question to the disk about a path that is still out is not asked again but joined, so that a share that has stopped
// answering cannot take every call of the loader's, and local folders and playlists still add.
TEST_F(SongbookAdding, AStalledPathAddedAgainAndAgainHoldsOneQuestionAtMost)
{
    struct Hold
    {
        std::wstring path;
        std::atomic<int> asked = 0;
        std::atomic<bool> released = false;
    };
    Touch(L"near/a.mp3");
    const std::wstring local = WriteList(L"l.m3u", "c");
    const auto hold = std::make_shared<Hold>(WriteList(L"far.m3u", "x"));
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->path && hold->asked++ > 0) // what it is is answered, its reading held
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });

    for (int i = 0; i < BoundedCall<bool>::kMaxRunning + 2; ++i)
        Session().Add(hold->path);
    Session().Add((music / "near").native());
    Session().Add(local);
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[a]c"; })) << All();
    EXPECT_EQ(hold->asked, 3); // what it is, answered and then held; its reading, held

    hold->released = true;
    WatchDisk(nullptr);
}

// The paths of one drop or one hand-over come in in their order, whether their kind is known by their names or only
// once the disk has answered, and late or not: a replace takes effect once, and the rest join it. The music folder
// holds the folders "f" and "late", whose question to the disk is held until the rest has come in.
struct MixedDrop
{
    const char* name;
    Texts paths;          // in the music folder
    const wchar_t* first; // what is in once all but "late" has come
    const wchar_t* list;  // at the end
    const wchar_t* plays; // when the drop replaces the list
    friend void PrintTo(const MixedDrop& drop, std::ostream* out) { *out << drop.name; }
};

const MixedDrop kMixedDrops[] = {
    {"AFolderThenAFile", {L"f", L"x.mp3"}, L"[f1][f2][x]", L"[f1][f2][x]", L"f1"},
    {"AFileThenAFolder", {L"x.mp3", L"f"}, L"[x][f1][f2]", L"[x][f1][f2]", L"x"},
    {"TwoFoldersTheFirstLate", {L"late", L"f"}, L"[f1][f2]", L"[l1][f1][f2]", L"f1"},
    {"APlaylistAndAFolder", {L"p.m3u", L"f"}, L"pq[f1][f2]", L"pq[f1][f2]", L"p"},
};

enum class Delivery
{
    Dropped,
    HandedOver
};

struct SongbookMixedDrop : SongbookAdding, testing::WithParamInterface<std::tuple<MixedDrop, Delivery, bool>>
{
    void Deliver(const Texts& paths, Delivery delivery, bool replaces) const
    {
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            const std::wstring path = (music / paths[i]).native();
            if (delivery == Delivery::Dropped)
                Send(replaces ? Drop::kMultiFiles : Drop::kMultiFilesEnqueue, path);
            else
                Send(replaces && i == 0 ? Drop::kFile : Drop::kFileEnqueue, path);
        }
        if (delivery == Delivery::Dropped)
            Send(replaces ? Drop::kMultiEnd : Drop::kMultiEndEnqueue);
    }
};

TEST_P(SongbookMixedDrop, GivesEveryPathInItsOrder)
{
    const auto& [drop, delivery, replaces] = GetParam();
    struct Hold
    {
        std::wstring late;
        std::atomic<bool> released = false;
    };
    const auto hold = std::make_shared<Hold>((music / "late").native());
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->late)
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });
    Touch(L"f/f1.mp3");
    Touch(L"f/f2.mp3");
    Touch(L"late/l1.mp3");
    WriteList(L"p.m3u", "pq");
    Open(WriteList(L"l.m3u", "ab"));

    Deliver(drop.paths, delivery, replaces);
    const std::wstring kept = replaces ? L"" : L"ab";
    EXPECT_TRUE(WaitUntil([&] { return All() == kept + drop.first; })) << All();
    hold->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == kept + drop.list && !Session().GetAddingProgress(); })) << All();
    EXPECT_EQ(played, L"a" + std::wstring{replaces ? drop.plays : L""});
    WatchDisk(nullptr);
}

std::string NameOfMixedDrop(const testing::TestParamInfo<SongbookMixedDrop::ParamType>& row)
{
    const auto& [drop, delivery, replaces] = row.param;
    return std::string{drop.name} + (delivery == Delivery::Dropped ? "Dropped" : "HandedOver") +
           (replaces ? "ToPlay" : "Enqueued");
}

INSTANTIATE_TEST_SUITE_P(All, SongbookMixedDrop,
                         testing::Combine(testing::ValuesIn(kMixedDrops),
                                          testing::Values(Delivery::Dropped, Delivery::HandedOver), testing::Bool()),
                         NameOfMixedDrop);

// A replace asked for later still drops what an earlier one brings, whether the earlier one waits for the disk to name
// its first path or has replaced the list and waits for the disk to list it.
TEST_F(SongbookAdding, ALaterReplaceDropsWhatAnEarlierOneStillAwaits)
{
    struct Hold
    {
        Texts held;
        std::atomic<bool> released = false;
    };
    Touch(L"first/a1.mp3");
    Touch(L"second/b1.mp3");
    const auto hold = std::make_shared<Hold>(Texts{(music / "first").native(), (music / "second").native()});
    WatchDisk([hold](const std::wstring& path) {
        if (std::ranges::find(hold->held, path) != hold->held.end())
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });

    Send(Drop::kFile, hold->held[0]);
    Send(Drop::kFile, PathOf(L"y"));
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[y]"; })) << All();
    Send(Drop::kFile, hold->held[1]);
    Send(Drop::kFileEnqueue, PathOf(L"z"));
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[z]"; })) << All();
    Send(Drop::kFile, PathOf(L"w"));
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[w]"; })) << All();

    hold->released = true;
    PumpFor(1s);
    EXPECT_EQ(All(), L"[w]");
    EXPECT_EQ(played, L"yzw");
    WatchDisk(nullptr);
}

TEST_F(SongbookAdding, TheAddressDialogAddsAStream)
{
    Command(ID_ADD_URL);
    const HWND dialog = WaitForWindow(L"Add URL");
    SetDlgItemTextW(dialog, IDC_ADDRESS, L" http://radio/live ");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntilAdded());
    EXPECT_TRUE(Session().GetList().Find(L"http://radio/live"));
    EXPECT_FALSE(IsWindow(dialog));
}

} // namespace
} // namespace ovra::test
