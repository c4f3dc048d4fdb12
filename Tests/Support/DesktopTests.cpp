/*
 * Tries the desktop helpers on real windows: a foreign editor driven by mouse and keys, a coloured
 * patch dragged and looked for in screenshots, and message boxes that are answered for the test.
 * Input and painting take effect some time after the call, so the first two tests poll with
 * WaitUntil before they go on.
 */
#include "Support/Desktop.h"

#include "Support/Input.h"
#include "Support/MessageBoxes.h"
#include "Support/Picture.h"
#include "Support/Process.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace ovra::test {
namespace {

// Calling every point a caption makes the system itself move the window when it is dragged, though
// it has no title bar.
LRESULT CALLBACK AllCaptionProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_NCHITTEST ? HTCAPTION : DefWindowProcW(window, message, wParam, lParam);
}

TEST(Desktop, TypesAndAnswersInAnotherProgram)
{
    const TempFolder folder;
    const auto file = folder.Write("a note.txt", "");
    const Process editor{L"notepad.exe", {file}};
    const HWND window = WaitForWindow([&](HWND each) { return ProcessOf(each) == editor.Id(); });
    const HWND edit = FindControlOfClass(window, L"Edit");
    ASSERT_TRUE(edit);

    Click(edit);
    TypeText(L"Hello, you");
    PressKeys("BackSpace BackSpace BackSpace");
    // Three of the ten characters are rubbed out again. Waiting here makes sure that the keys have
    // arrived before the window is told to close.
    ASSERT_TRUE(WaitUntil([&] { return TextOf(edit) == L"Hello, "; })) << TextOf(edit);

    // Set up before the close, because the question comes up while the editor is closing.
    const ExpectedMessageBox question{L"save the changes", IDYES};
    // Posted, not sent: a send would not return until the editor had dealt with the message,
    // question and all.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(ReadBytes(file), "Hello, ");
}

TEST(Desktop, DragsAWindowAndSeesItAtItsNewPlace)
{
    constexpr COLORREF kColour = RGB(200, 30, 90);
    const UniqueBrush brush{CreateSolidBrush(kColour)};
    const WNDCLASSW windowClass{
        .lpfnWndProc = AllCaptionProcedure, .hbrBackground = brush.get(), .lpszClassName = L"Patch"};
    RegisterClassW(&windowClass);
    const UniqueWindow patch{
        CreateWindowW(L"Patch", L"", WS_POPUP | WS_VISIBLE, 100, 100, 60, 40, nullptr, nullptr, nullptr, nullptr)};
    // All 2400 pixels must show the colour, so the patch is fully painted and uncovered before the
    // drag.
    ASSERT_TRUE(WaitUntil([&] { return Screenshot(patch.get()).Count(kColour) == 60 * 40; }));

    // The pointer moves 300 right and 200 down, which takes the corner from (100, 100) to (400,
    // 300). Below, that pixel must have the colour and its left neighbour must not.
    Drag({110, 110}, {410, 310});
    EXPECT_TRUE(WaitUntil([&] { return RectOf(patch.get()).left == 400; })) << RectOf(patch.get()).left;
    Picture screen;
    ASSERT_TRUE(WaitUntil([&] { return (screen = Screenshot()).At(400, 300) == kColour; }));
    EXPECT_NE(screen.At(399, 300), kColour);

    const TempFolder folder;
    screen.Save(folder / "screen.png");
    EXPECT_TRUE(LoadPicture(folder / "screen.png") == screen);
}

TEST(MessageBoxes, AnUnexpectedOneIsDeclinedAndFailsTheTest)
{
    int answer = 0;
    // The variant for all threads also sees a failure that is recorded outside the thread that
    // waits in MessageBoxW.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(answer = MessageBoxW(nullptr, L"Erase it all?", L"Careful", MB_YESNO),
                                           "\"Careful\": Erase it all?");
    EXPECT_EQ(answer, IDNO);
}

TEST(MessageBoxes, ExpectedOnesGetTheirAnswers)
{
    // Both expectations stand before the first box opens. "again" is only part of the text "Try
    // again?".
    const ExpectedMessageBox first{L"again", IDRETRY};
    const ExpectedMessageBox second{L"Done"};
    EXPECT_EQ(MessageBoxW(nullptr, L"Try again?", L"Oops", MB_RETRYCANCEL | MB_ICONERROR), IDRETRY);
    EXPECT_EQ(MessageBoxW(nullptr, L"Done.", nullptr, MB_OK), IDOK);
    EXPECT_EQ(first.Caption(), L"Oops");
    EXPECT_EQ(second.Text(), L"Done.");
}

} // namespace
} // namespace ovra::test
