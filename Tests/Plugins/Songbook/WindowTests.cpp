/*
 * Drives the playlist window by commands, keys, mouse messages and dropped files, then compares
 * the order and selection of its entries with strings of letters. Each test has a fixture of its
 * own, which starts the component and opens a list of six entries, a to f. Work that ends later is
 * polled for with WaitUntil, and the skin tests count the host's requests to tell a skin that was
 * looked up from one that was loaded.
 */
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Geometry.h"
#include "SkinFiles/SkinPath.h"
#include "SkinFixtures/SkinFixtures.h"
#include "SongbookRig.h"
#include "Support/Input.h"
#include "Support/Picture.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

struct SongbookWindow : testing::Test, SongbookRig
{
    SongbookWindow()
    {
        Start();
        Open(WriteList(L"l.m3u", "abcdef"));
    }

    void Mouse(UINT message, int row) const
    {
        // Aims at the middle of a row 14 pixels high: row 2 gives y = 35. Rows count from the top
        // of the visible part, not from the start of the list. The button flag is left out on
        // release, when the button is no longer down.
        AskListBox(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(30, row * 14 + 7));
    }
};

TEST_F(SongbookWindow, CutAndPasteKeepTheOrderAndMarkTheListChanged)
{
    Select({1});
    Command(ID_COPY);
    // With nothing selected, the paste goes to the end.
    Select({});
    Command(ID_PASTE);
    EXPECT_EQ(All(), L"abcdefb");
    EXPECT_TRUE(WaitForTitle(L"*l.m3u - Playlist"));

    Select({3, 5});
    Command(ID_CUT);
    // Cutting d and f leaves "abceb", of which the search shows only the two b's. Row 0 is the
    // first of them, and the paste must land right behind it in the whole list, not at the end of
    // the rows shown.
    Search(L"b.mp3");
    Select({0});
    Command(ID_PASTE);
    EXPECT_EQ(All(), L"abdfceb");
}

TEST_F(SongbookWindow, RemovalsSpareWhatTheSearchHides)
{
    Touch(L"a.mp3");
    Touch(L"e.mp3");
    Search(L"b.mp3");
    // Nothing is selected, so b, the only row on show, goes, and the five hidden entries stay.
    Command(ID_REMOVE_UNSELECTED);
    EXPECT_EQ(All(), L"acdef");

    Search(L"");
    Select({1});
    AskListBox(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(All() + Selected(), L"adef");
    // Keeps a, d and e and removes f. Of these three only a and e exist as files, so removing the
    // dead ones takes d. The expected text is the list "ae" followed by the selection "ae".
    Select({0, 1, 2});
    Command(ID_REMOVE_UNSELECTED);
    Command(ID_REMOVE_DEAD);
    EXPECT_TRUE(WaitUntil([&] { return All() + Selected() == L"aeae"; })) << All() + Selected();
    EXPECT_NE(ReadBytes(profile / "Ovra.m3u8").find("e.mp3"), std::string::npos);
}

TEST_F(SongbookWindow, TheSelectionStaysWithItsEntries)
{
    Select({1, 4});
    // The mixed order is not checked; sorting by title makes it predictable again. What counts is
    // that b and e stay selected while their rows change.
    Command(ID_MIX);
    Command(ID_SORT_TITLE);
    Send(msg::DragDrop::kFileEnqueue, PathOf(L"g"));
    ASSERT_TRUE(WaitUntilAdded());
    EXPECT_EQ(Selected(), L"be");

    Search(L"e.mp3");
    EXPECT_EQ(Selected(), L"e");
    Search(L"d.mp3");
    Command(ID_PLAY_SELECTED); // the first match
    // The a was played before this command; only the d comes from it, although no visible row was
    // selected.
    EXPECT_EQ(played, L"ad");
}

TEST_F(SongbookWindow, SelectedRowsAreDraggedAndAClickSelectsOneAlone)
{
    Select({0, 2});
    Mouse(WM_LBUTTONDOWN, 0);
    Mouse(WM_MOUSEMOVE, 2);
    Mouse(WM_MOUSEMOVE, 5);
    Mouse(WM_LBUTTONUP, 5);
    // The pointer travels five rows, but c starts two rows below a and reaches the last row after
    // three. So a stops at row 3 and c at row 5, with the distance between them kept.
    EXPECT_EQ(All() + L" " + Selected(), L"bdeafc ac");

    // Pressing a row that is already selected must keep the others selected, since a drag may
    // follow. Only the release without a move leaves a alone.
    Mouse(WM_LBUTTONDOWN, 3);
    Mouse(WM_LBUTTONUP, 3);
    EXPECT_EQ(Selected(), L"a");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SongbookWindow, RowsBeyondSixteenBitsCanBeReached)
{
    Open(WriteList(L"long.m3u", std::string(70'000, 'a') + "wxyz" + std::string(20, 'a')));
    AskListBox(WM_CHAR, 'X');
    // The w is at 70,000 and the x right behind it. An index cut to 16 bits would come out as
    // 4,465.
    EXPECT_EQ(AskListBox(LB_GETCARETINDEX), 70'001);

    AskListBox(LB_SETTOPINDEX, 70'000 - 3);
    // Two half notches must add up to one whole, which scrolls three rows, from 69,997 to 70,000.
    // Were each half dropped or rounded by itself, the top would differ.
    AskListBox(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA / 2)));
    AskListBox(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA / 2)));
    ASSERT_EQ(AskListBox(LB_GETTOPINDEX), 70'000);

    // A drag that rests below the list scrolls it, and takes the row along.
    Mouse(WM_LBUTTONDOWN, 1);
    Mouse(WM_MOUSEMOVE, 30);
    // Just one move was sent, so the scrolling has to continue by itself until x has passed y, z
    // and the twenty a's.
    EXPECT_TRUE(WaitUntil([&] { return All().ends_with(L"aax"); }));
    Mouse(WM_LBUTTONUP, 30);

    const int top = AskListBox(LB_GETTOPINDEX);
    Restart();
    EXPECT_EQ(AskListBox(LB_GETTOPINDEX), top);
}

TEST_F(SongbookWindow, EditingKeysInTheSearchBoxLeaveTheListAlone)
{
    OvraWindow& window = component->GetWindow();
    // Sets the thread's key state, where the high bit means held down, and clears it again so that
    // later input does not see Control. The message is offered to the accelerators but never
    // dispatched: false means that the key is left to the control.
    const auto pressWithControl = [&](int id, WPARAM key) {
        BYTE keys[256]{};
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        MSG message{.hwnd = window.GetItem(id), .message = WM_KEYDOWN, .wParam = key};
        const bool taken = window.TranslateAccelerator(&message);
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        return taken;
    };
    EXPECT_FALSE(pressWithControl(IDC_SEARCH, 'A'));
    EXPECT_EQ(Selected(), L"");
    EXPECT_TRUE(pressWithControl(IDC_LIST, 'A'));
    EXPECT_EQ(Selected(), L"abcdef");
    // Not an editing key, so it works from the search box too, and hides the window.
    EXPECT_TRUE(pressWithControl(IDC_SEARCH, 'H'));
    EXPECT_FALSE(IsWindowVisible(Window()));
}

TEST_F(SongbookWindow, ASkinAskedForByAnotherNameOfTheOneOnShowIsNotLoadedAgain)
{
    namespace Open = msg::OpenInterface;
    const std::wstring shown = component->GetWindow().GetInterfaceName();
    const int loads = host.Count(msg::kForceClearWorkingSet);
    for (const std::wstring& name :
         {std::wstring{L"Interfaces\\Default.zip?playlist.psd"}, SkinPath::Parse(shown).file + L'?'})
    {
        // Taken anew for each name, because a rise in this count shows that the name has been
        // handled. Without that wait, the check for further loads could pass before anything had
        // happened.
        const int requests = host.Count(msg::kGetDocumentsDir);
        Deliver(*component, Open::kAction, Open::kFileName(PathText{name}));
        ASSERT_TRUE(WaitUntil([&] { return host.Count(msg::kGetDocumentsDir) > requests; })) << name;
        EXPECT_EQ(host.Count(msg::kForceClearWorkingSet), loads) << name;
    }
    EXPECT_EQ(component->GetWindow().GetInterfaceName(), shown);
}

TEST_F(SongbookWindow, AButtonThatNamesTheSkinOnShowLeavesItAsItIs)
{
    const std::wstring pack = WritePack(
        music / "pack.zip",
        {{L"list.psd", MakeSkin(100, 100, kSkinRed,
                                {{L"pl_list", {10, 40, 90, 90}}, {L"loadinterface(list.psd)", {0, 0, 20, 20}}})}});
    DropFiles(Window(), {pack});
    ASSERT_TRUE(WaitUntil([&] { return component->GetWindow().GetInterfaceName() == pack + L"?list.psd"; }));

    const int loads = host.Count(msg::kForceClearWorkingSet);
    const int requests = host.Count(msg::kGetDocumentsDir);
    // The point (5, 5) lies within the button's 20 by 20 pixels, and the button names the very
    // skin that is showing.
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        SendMessageW(Window(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitUntil([&] { return host.Count(msg::kGetDocumentsDir) > requests; }));
    EXPECT_EQ(host.Count(msg::kForceClearWorkingSet), loads);
}

TEST_F(SongbookWindow, AnotherSkinKeepsTheSizeAndGivesTheListItsPlaceAndColours)
{
    const auto currentSkin = [&] { return component->GetWindow().GetInterfaceName(); };
    const std::wstring pack =
        WritePack(music / "pack.zip",
                  {{L"main.psd", MakeSkin(50, 50)},
                   {L"list.psd", MakeSkin(100, 100, kSkinRed, {{L"pl_list", {10, 20, 90, 90}, kSkinGreen}})}});
    MoveWindow(Window(), 100, 100, 600, 400, TRUE);
    DropFiles(Window(), {pack, PathOf(L"ignored")});
    ASSERT_TRUE(WaitUntil([&] { return currentSkin() == pack + L"?list.psd"; }));
    Restart();

    EXPECT_EQ(currentSkin(), pack + L"?list.psd");
    // In the 100 by 100 skin the list keeps 10 pixels from the left, right and bottom and 20 from
    // the top. The window covers 100 to 700 across and 100 to 500 down, which gives these edges.
    const RECT expected{110, 120, 690, 490};
    const RECT list = RectOf(ListBox());
    EXPECT_TRUE(EqualRect(&list, &expected));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Window(), IDC_SEARCH)));
    // The list measures 580 by 370; the slightly smaller product leaves room for the pixels that
    // its text covers.
    EXPECT_TRUE(WaitUntil([&] { return Screenshot(list).Count(RGB(0, 200, 0), 3) > 570 * 360; }));
    // The other path dropped along with the skin must not have become an entry.
    EXPECT_EQ(All(), L"abcdef");

    component->GetWindow().ResetPlacement();
    EXPECT_EQ(WidthOf(RectOf(Window())), 200);
}

} // namespace
} // namespace ovra::test
