/*
 * Drives the playlist component through the messages a player would send and checks what it
 * answers, lists and plays. The rig's host records what the component asks for, and a test scripts
 * the host's answers before the step that needs them. Tests write entries as single letters: "aba"
 * is a list of three entries over two files, and `played` gathers the letters in the order the
 * component started them. Work that finishes on a later tick or another thread is waited for, not
 * checked at once.
 */
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "SongbookRig.h"

#include <gtest/gtest.h>

#include <set>

namespace ovra::test {
namespace {

struct SongbookComponent : testing::Test, SongbookRig
{
    // Reports a playback error for the file and returns the component's answer: 1 if it dealt with
    // the failure, or the initial 0 if it left it to the player.
    int Fail(const std::wstring& letter)
    {
        int handled = 0;
        Deliver(*component, msg::Notify::kErrorPlaying, msg::Notify::kFileName(PathText{PathOf(letter)}),
                msg::Notify::kWasHandled(handled));
        return handled;
    }
};

TEST_F(SongbookComponent, MenuItemsMessagesAndTheOptionsPageAgreeOnTheModes)
{
    // The placeholder at index 0 makes each id equal its item's index, so ids start at 1 and 15
    // items give a size of 16.
    Texts items{L""};
    std::set<std::wstring> checked;
    host.On(msg::AddMenuItem::kAction, [&](const ComponentMessage& message) {
        message.Answer(msg::AddMenuItem::kId, static_cast<unsigned>(items.size()));
        items.push_back(message.FindParameter(msg::AddMenuItem::kDisplayName)->ToString());
    });
    host.On(msg::CheckMenuItem::kAction, [&](const ComponentMessage& message) {
        const std::wstring& item = items.at(*message.FindParameter(msg::CheckMenuItem::kItem));
        // Erasing first covers both an item being unchecked and one checked again.
        checked.erase(item);
        if (*message.FindParameter(msg::CheckMenuItem::kChecked) && item != L"P&laylist")
            checked.insert(item);
    });
    const auto expectModes = [&](const wchar_t* randomItem, const wchar_t* repeatItem, int repeat) {
        // None of the modes is 9, so a request left unanswered fails the comparison.
        int answer = 9;
        Deliver(*component, msg::Repeat::kGet, msg::Repeat::kGet.value(answer));
        EXPECT_EQ(answer, repeat);
        EXPECT_EQ(checked, (std::set<std::wstring>{randomItem, repeatItem}));
    };
    const auto runOptions = [&](int closeWith) {
        // The page holds this thread inside the Send below, so the clicks must come from another
        // one.
        const std::jthread user{[=] {
            const HWND page = WaitForWindow(L"Options");
            for (const int id : {IDC_REPEAT_TRACK, IDC_RANDOM, closeWith})
                SendDlgItemMessageW(page, id, BM_CLICK, 0, 0);
        }};
        Send(msg::Dialog::kShowOptions);
        // The jthread joins at the end of the scope, and a click still waiting for this thread to
        // handle messages would block that join forever.
        PumpFor(100ms); // lets the last click return
    };
    Start();
    EXPECT_EQ(items.size(), 16u);
    EXPECT_EQ(host.Count(msg::AddHotKey::kAction), 7);
    expectModes(L"&Non-Random Track order", L"Repeat &Off", 0);

    Send(msg::kRandomToggle);
    Send(msg::Repeat::kToggle);
    expectModes(L"R&andom Track order", L"Repeat &Playlist", -1);
    Send(msg::Repeat::kToggle);
    expectModes(L"R&andom Track order", L"Repeat &Track", 1);
    Deliver(*component, msg::kTriggerMenuItem, msg::kTriggerMenuItem.value(15u));
    expectModes(L"R&andom Track order", L"Repeat &Off", 0);

    // Cancel discards both clicks, so the next run starts from random on again and its click turns
    // random off.
    runOptions(IDCANCEL);
    expectModes(L"R&andom Track order", L"Repeat &Off", 0);
    runOptions(IDOK);
    expectModes(L"&Non-Random Track order", L"Repeat &Track", 1);
    Stop();
}

TEST_F(SongbookComponent, FollowsThePlayerThroughEndsAndHandOvers)
{
    std::wstring precached;
    host.On(msg::kPrecacheFile, [&](const ComponentMessage& message) {
        precached = message.FindParameter(msg::kPrecacheFile.value)->View();
    });
    Start();
    Open(WriteList(L"l.m3u", "abcd"));
    Send(msg::kRequestPrecache);
    EXPECT_EQ(precached, PathOf(L"b"));

    // The player moves on by itself, and for a moment still reports the end of the old track.
    host.Answer(msg::kGetIsPlaying, 1);
    // The stale end must not skip b: the tick leaves it current, and `played` stays "a" because
    // the player started b itself.
    host.Answer(msg::kGetIsEnded, 1);
    Send(msg::Notify::kNowPlayingPrecached, loaded = precached);
    Session().Tick();
    EXPECT_EQ(Current(), L"b");
    EXPECT_EQ(played, L"a");

    ASSERT_TRUE(WaitUntil([&] { return host.Count(msg::kStop) > 0; }));
    // The end is still reported, so the component later moves on through c and d, then stops.
    // Nothing follows d, so the second precache request adds no message.
    EXPECT_EQ(played, L"acd");
    Send(msg::kRequestPrecache);
    EXPECT_EQ(host.Count(msg::kPrecacheFile), 1);

    host.Answer(msg::kGetIsPlaying, 0);
    // The capital letter shows that paths match whatever their case.
    loaded = PathOf(L"A"); // somebody else starts a file
    EXPECT_TRUE(WaitUntil([&] { return Current() == L"a"; }));
    Send(msg::kRemoveCurrentSong);
    EXPECT_EQ(All() + L" " + Current(), L"bcd b");
}

TEST_F(SongbookComponent, AFileThatWasMissingFromTheListIsFoundOnceItIsThere)
{
    Start();
    Open(WriteList(L"l.m3u", "ab"));
    Send(msg::Notify::kNowPlaying, PathOf(L"y"));
    EXPECT_EQ(Current(), L"a");

    Open(WriteList(L"m.m3u", "xy"));
    // The earlier search for y failed, and that result must not outlive the list it was made in.
    Send(msg::Notify::kNowPlaying, PathOf(L"y"));
    EXPECT_EQ(Current(), L"y");
}

TEST_F(SongbookComponent, SkipsFailuresExceptTheUsersOwnChoice)
{
    SetSetting(L"RepeatPlaylist", L"true");
    Start();
    Open(WriteList(L"l.m3u", "aba"));
    EXPECT_EQ(Fail(L"z"), 0);
    // Three handled failures add up to 3. The second a is still tried after the first has failed,
    // as failure is kept per entry; once all three have failed, playback stops despite the repeat.
    EXPECT_EQ(Fail(L"a") + Fail(L"b") + Fail(L"a"), 3);
    EXPECT_EQ(played, L"aba");
    EXPECT_EQ(host.Count(msg::kStop), 1);

    Select({1});
    Command(ID_PLAY_SELECTED);
    // Choosing the entry clears its old failure; failing again marks it, but the answer is 0 and
    // nothing else is played.
    EXPECT_FALSE(Session().GetList().AtRow(1)->m_failed);
    EXPECT_EQ(Fail(L"b"), 0);
    EXPECT_TRUE(Session().GetList().AtRow(1)->m_failed);
    EXPECT_EQ(played, L"abab");
}

TEST_F(SongbookComponent, ChangedTagsReachEveryEntryOfTheFile)
{
    Start();
    Open(WriteList(L"l.m3u", "aba"));
    Send(msg::Notify::kTagsChanged, PathOf(L"a"));
    EXPECT_EQ(All(), L"[a]b[a]");
}

TEST_F(SongbookComponent, ADiscReplacesTheList)
{
    host.On(msg::Cd::kGetInfo, [](const ComponentMessage& message) { message.Answer(msg::Cd::kTrackCount, 2); });
    Start();
    Open(WriteList(L"l.m3u", "ab"));
    Send(msg::kOpenCdDrive, L"E:\\more");
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[Track01][Track02]"; }));
    EXPECT_EQ(Session().GetList().AtRow(1)->m_path, L"E:\\Track02.cda");
    EXPECT_EQ(Session().GetPlaylistPath(), L""); // or Save would put the disc into the old file
}

} // namespace
} // namespace ovra::test
