// The player as a new user meets it, worked with the mouse.
#include "Player.h"

#include "Framework/Windows/Geometry.h"
#include "Support/Recorder.h"

namespace ovra::test {
namespace {

TEST(FirstStart, ShowsThePlayerAndClosingItEndsTheProgram)
{
    OvraApp app;
    ASSERT_TRUE(app.Start());
    const HWND window = WaitForMainWindow();
    ASSERT_TRUE(window);

    // A pixel close to the corner stands for the desktop. If much of the player's area had this
    // colour, the window would be there but not yet drawn; less than a quarter is allowed.
    const COLORREF desktop = Screenshot().At(1270, 790);
    EXPECT_TRUE(WaitUntil([&] {
        const Picture picture = Screenshot(window);
        return picture.Count(desktop) < picture.width * picture.height / 4;
    }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(app.WaitForExit());
}

// A place kept on a monitor that is gone, from a file that lost the size: the skin gives the size, and the whole
// player comes back onto the screen.
TEST(FirstStart, APlayerSavedOffScreenWithoutItsSizeComesBackWhollyOnScreen)
{
    // The place lies beyond the screen and both sizes are empty, so the program has to settle the
    // size before it can tell how far to move the window.
    const std::wstring window = L"Ovra.Components.frontpanel.Settings.Window.";
    OvraApp app{
        {.settings = {
             {window + L"x", L"5000"}, {window + L"y", L"3000"}, {window + L"width", L""}, {window + L"height", L""}}}};
    ASSERT_TRUE(app.Start());
    const HWND player = WaitForMainWindow();
    ASSERT_TRUE(player);

    const RECT area = PrimaryWorkArea();
    // Declared outside the wait so that a failure prints the last place that was measured.
    RECT frame{};
    EXPECT_TRUE(WaitUntil([&] {
        frame = WindowRectOf(player);
        RECT shown{};
        // The part inside the work area equals the frame only if no edge sticks out. The least
        // width keeps a window that has no size yet from passing.
        return IsWindowVisible(player) && WidthOf(frame) > 100 && IntersectRect(&shown, &frame, &area) &&
               EqualRect(&shown, &frame);
    })) << frame.left
        << "," << frame.top << " to " << frame.right << "," << frame.bottom;
    const COLORREF desktop = Screenshot().At(area.left + 1, area.top + 1);
    EXPECT_TRUE(WaitUntil([&] {
        const Picture picture = Screenshot(player);
        return picture.Count(desktop) < picture.width * picture.height / 4;
    })) << "the player is drawn where it is";
}

TEST_F(Player, PlaysSeeksAndChangesTheVolume)
{
    // The tone is 440 Hz for the first 90 of 180 seconds and 880 Hz after that, so the pitch tells
    // which half is playing. The backslash before the comma keeps ffmpeg from taking it as the end
    // of the filter.
    Ffmpeg({"-f", "lavfi", "-i", "aevalsrc=0.5*sin(2*PI*t*(440+440*gte(t\\,90))):s=8000:d=180", files / "steps.wav"});
    ASSERT_TRUE(StartWith(files / "steps.wav"));
    const Recorder recorder;
    Click(PointOn(ControlId::Play));
    ASSERT_TRUE(recorder.WaitForPitch(440));

    // 0.6 of 180 seconds is 108, well inside the part at 880 Hz.
    Click(PointOn(ControlId::Progress, 0.6));
    ASSERT_TRUE(recorder.WaitForPitch(880));

    // Peaks, since a busy machine's drop-outs would pass for a lower level.
    const double loud = recorder.Listen(1).Peak();
    Click(PointOn(ControlId::Volume, 0.4));
    // A range and not one value, so the test does not depend on how the control's position maps to
    // a level: for a loud peak of 0.5, from 0.05 to 0.25 will do.
    EXPECT_TRUE(
        recorder.WaitFor([&](const Sound& sound) { return sound.Peak() < loud / 2 && sound.Peak() > loud / 10; }));

    Click(PointOn(ControlId::Stop));
    EXPECT_TRUE(recorder.WaitForSilence());
    Click(PointOn(ControlId::Close));
    EXPECT_TRUE(app.WaitForExit());
}

TEST_F(Player, ShowsCoverTitleAndTooltips)
{
    Ffmpeg({"-f", "lavfi", "-i", "color=0x00C800:s=64x64", "-frames:v", 1, files / "green.png"});
    // The picture is copied, not encoded again, so the cover keeps exactly the green that is
    // looked for on the screen. The Cyrillic title would be garbled wherever text passed through a
    // Western code page.
    Ffmpeg({"-i", WriteTone(files / "tone.wav"), "-i", files / "green.png", "-map", 0, "-map", 1, "-c:v", "copy",
            "-metadata", "title=Тихий вечер", files / "song.mp3"});
    ASSERT_TRUE(StartWith(files / "song.mp3"));

    EXPECT_TRUE(WaitForColour(window, RGB(0, 200, 0), 5000));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(window).ends_with(L"Тихий вечер"); })) << TextOf(window);
    const RECT title = AreaOf(ControlId::Track);
    EXPECT_TRUE(WaitUntil([&] { return Screenshot(title).Count(RGB(255, 255, 255), 60) > 100; }));

    // The hover look and the tooltip come with the cursor, and the look goes with it.
    const RECT stop = AreaOf(ControlId::Stop);
    // Taken before the cursor comes near, as it is the picture to which the button must return
    // once the cursor has left.
    const Picture atRest = Screenshot(stop);
    MoveMouse(PointOn(ControlId::Stop));
    EXPECT_TRUE(WaitUntil([&] { return Screenshot(stop) != atRest; }));
    EXPECT_TRUE(WaitForWindow([](HWND shown) { return ClassOf(shown) == L"tooltips_class32"; }));
    MoveMouse({1200, 700});
    EXPECT_TRUE(WaitUntil([&] { return Screenshot(stop) == atRest; }));
}

TEST_F(Player, TheWindowFollowsADragAndSnapsToTheScreensEdge)
{
    ASSERT_TRUE(Start());
    const RECT start = RectOf(window);
    POINT grip = PointOn(ControlId::AlbumArt);
    Drag(grip, {grip.x + 100, grip.y + 150});
    ASSERT_TRUE(
        WaitUntil([&] { return RectOf(window).left == start.left + 100 && RectOf(window).top == start.top + 150; }));

    constexpr int kShortOfTheEdge = 6;
    // Measured after the first drag, as it is the distance from the screen's left edge. With 120
    // the mouse moves only 114 to the left, yet the window must move the full 120, the last 6 by
    // snapping. It is the snap rectangle that meets the edge, not the window's own frame.
    const int toTheEdge = AreaOf(ControlId::SnapRectangle).left;
    // The window has moved, so the point to take hold of must be found again.
    grip = PointOn(ControlId::AlbumArt);
    Drag(grip, {grip.x - toTheEdge + kShortOfTheEdge, grip.y});
    EXPECT_TRUE(WaitUntil([&] { return RectOf(window).left == start.left + 100 - toTheEdge; })) << RectOf(window).left;
}

TEST_F(Player, TheCompactViewSurvivesARestartAndHasAWayBack)
{
    ASSERT_TRUE(Start());
    const RECT full = RectOf(window);
    Click(PointOn(ControlId::LoadInterface));
    ASSERT_TRUE(WaitUntil([&] { return HeightOf(RectOf(window)) < HeightOf(full) / 2; }));

    ASSERT_TRUE(Restart());
    EXPECT_LT(HeightOf(RectOf(window)), HeightOf(full) / 2);
    // The compact view is another skin with the button in another place, so the point is looked up
    // in that skin's file.
    Click(PointOn(ControlId::LoadInterface, 0.5, L"default_thin.psd"));
    EXPECT_TRUE(WaitUntil([&] {
        const RECT frame = RectOf(window);
        // Compares the whole rectangle: the way back must restore the place as well as the size.
        return EqualRect(&frame, &full);
    }));
}

} // namespace
} // namespace ovra::test
