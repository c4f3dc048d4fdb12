/*
 * Covers the options that a layer's name can carry: indicators, levels that drive opacity, click
 * actions on other layers, requests for another skin, and window borders. The first tests read the
 * rendered row after a state change or a click, where Row shows what happens at once and
 * SettledRow what is left after the fades. The border tests work with a real window, as a pull
 * depends on the cursor's screen position and on mouse capture.
 */
#include "SkinFixture.h"

namespace ovra::test {
namespace {

using Options = SkinFixture;

TEST_F(Options, IndicatorsStartInTheirStateAndThenFollowIt)
{
    int column = 0;
    // Each name gets a column, 0 to 7. Play and pause are alternatives, so column 2 shows for
    // either; a window state is a further condition, so column 5 needs an active window and a
    // paused player together.
    for (const wchar_t* name : {L"indi_play", L"indi_play not", L"indi_play indi_pause", L"indi_active",
                                L"indi_inactive", L"indi_active indi_pause", L"indi_cfade", L"indi_repeattrk"})
    {
        Add(name, column, column + 1);
        ++column;
    }
    // A layer hidden in the document stays hidden even when its indicator is true.
    Add(L"indi_play", 9, 10).visible = false;
    skin.SetIndicatorStates({.playing = true, .crossfade = true});
    Load();
    EXPECT_EQ(Row(), "w.w.w.w...");

    // The states are replaced as a whole. Crossfade is not named here and so becomes false, which
    // empties column 6.
    skin.SetIndicatorStates({.paused = true, .repeatTrack = true});
    EXPECT_EQ(SettledRow(), ".ww.w..w..");
    skin.SetWindowActive(true);
    EXPECT_EQ(SettledRow(), ".www.w.w..");
}

TEST_F(Options, ALevelSetsTheOpacityWithoutFading)
{
    Add(L"glow trans_volumel passthrough", 0, 1);
    Load();
    EXPECT_EQ(Row()[0], '.');
    // A negative level counts by its size, so -0.5 gives about half opacity, and one tick is
    // enough to reach it.
    host.Answer(msg::kGetLevelLeft, -0.5f);
    Tick(skin);
    EXPECT_EQ(AlphaOf(RenderPixels(skin)[0]), 126u);
    EXPECT_EQ(skin.ObjectAt(0, 0), nullptr);
}

TEST_F(Options, ClicksShowHideAndFadeTheLayersThatTheyName)
{
    Add(L"id(a) nofade", 0, 1, kRed);
    Add(L"id(b)", 1, 2, kGreen);
    Add(L"id(b)", 2, 3, kGreen);
    // The id "nobody" belongs to no layer and is passed over. Both layers with the id b are
    // affected by each action.
    Add(L"action_layer_hide modify(a,b,nobody)", 6, 7);
    Add(L"aclashow modify(b)", 7, 8);
    Add(L"aclafadeto(51) modify(b)", 8, 9);
    Add(L"action_layer_fadeto(300) modify(b)", 9, 10);
    Load();

    ClickAt(skin, 6);
    // The nofade layer is gone in the same frame, while the other two still have their fade before
    // them.
    EXPECT_EQ(Row(), ".gg...wwww");
    EXPECT_EQ(SettledRow(), "......wwww");
    ClickAt(skin, 7);
    EXPECT_EQ(SettledRow(), ".gg...wwww");
    ClickAt(skin, 8);
    Settle(skin);
    // The argument runs from 0 to 255, so 51 is 51 / 255 = 0.2. The 300 of the next click is cut
    // to full opacity.
    EXPECT_FLOAT_EQ(skin.FindById(L"b")[1]->GetOpacity(), 0.2f);
    ClickAt(skin, 9);
    EXPECT_EQ(SettledRow(), ".gg...wwww");
}

TEST_F(Options, ASwitchShowsItsLayersInTurnAndATriggerFiresAButton)
{
    Add(L"id(a)", 0, 1, kRed);
    Add(L"id(b)", 1, 2, kGreen).visible = false;
    Add(L"id(c)", 2, 3, kBlue).visible = false;
    Add(L"next id(skip)", 3, 4).visible = false;
    Add(L"aclaswch acobtrig modify(a,b,c)", 8, 9);
    Add(L"aclaswch acobtrig modify(skip)", 9, 10);
    Load();

    // Each click hides the layer that shows and shows the next, starting from a and going round
    // after c. The trigger beside it does nothing to plain layers.
    for (const char* expected : {".g.", "..b", "r..", ".g."})
    {
        ClickAt(skin, 8);
        EXPECT_EQ(SettledRow().substr(0, 3), expected);
    }
    ClickAt(skin, 9);
    // The hidden button in column 3 fires without being shown, although the same click also
    // carries the switch action.
    EXPECT_EQ(SettledRow(), ".g......ww");
    EXPECT_EQ(host.Count(msg::kNext), 1);
}

TEST_F(Options, ALayerAsksForAnotherSkinButNotForOneFromAnywhere)
{
    std::wstring requests;
    skin.SetHooks({.componentMessage = [&](ComponentMessage& message) {
        namespace open = msg::OpenInterface;
        EXPECT_EQ(message.action, open::kAction);
        EXPECT_FALSE(message.GetParameter(open::kFade, true));
        requests += message.FindParameter(open::kFileName)->ToString();
        requests += message.GetParameter(open::kDontReposition, false) ? L" in place;" : L";";
    }});

    // A backslash escapes in a layer's name, so each is written twice.
    for (const wchar_t* options :
         {L"modify(Thin.PSD) dontreposition", L"modify(Pack.zip?Main.psd)", L"modify(Pack.zip)", L"",
          LR"(modify(\\\\host\\share\\a.psd))", L"modify(//./pipe/a)", LR"(modify(..\\a.psd))", L"modify(nul.psd)"})
    {
        Add(L"back", 0, 10);
        Add(L"acloint " + std::wstring{options}, 0, 10);
        Load();
        ClickAt(skin, 5);
    }
    EXPECT_EQ(requests, L"Thin in place;Pack.zip?Main;Pack.zip;");
}

class Border : public SkinFixture
{
protected:
    Border() : SkinFixture(100, 60)
    {
        document.AddFilledLayer(L"borderbr", {80, 40, 100, 60}, kRed);
        document.AddFilledLayer(L"borderl", {0, 0, 20, 60}, kRed);
        document.AddFilledLayer(L"snaprectangle", {5, 5, 95, 55}, kRed);
        Load();
    }

    void Pull(POINT grip, int dx, int dy)
    {
        // Read once before the press, so that both cursor positions are relative to the window as
        // it was. The real cursor is moved along with the events.
        const GUIRect rect = window.GetRect();
        SetCursorPos(rect.left + grip.x, rect.top + grip.y);
        skin.OnMouseDown(grip.x, grip.y, MK_LBUTTON);
        SetCursorPos(rect.left + grip.x + dx, rect.top + grip.y + dy);
        skin.OnMouseMove(grip.x + dx, grip.y + dy, MK_LBUTTON);
    }

    // Has the size of the document, so a layer's position is also its position in the window. As a
    // member it exists before the constructor's body runs, so Load already finds the skin in a
    // window.
    SkinWindow window{skin, {200, 200, 300, 260}};
};

TEST_F(Border, ResizesTheWindowAtTheRelease)
{
    Pull({90, 50}, 30, -20);
    const RECT& outline = skin.GetResizeOutline();
    // The outline follows the snap rectangle, which lies five pixels inside the window. Its right
    // edge goes from 295 to 325; its bottom would go from 255 to 235, but stops at the original
    // height.
    EXPECT_EQ((GUIRect{outline.left, outline.top, outline.right, outline.bottom}), (GUIRect{205, 205, 325, 255}))
        << "never smaller than the snap rectangle";
    EXPECT_EQ(window.GetRect(), (GUIRect{200, 200, 300, 260}));
    EXPECT_EQ(window.TakeMessages(), std::vector<UINT>{WM_SIZING})
        << "the bottom layer is moveable, but this is no move";

    skin.OnMouseUp(120, 30, 0);
    EXPECT_FALSE(skin.IsResizing());
    EXPECT_EQ(window.GetRect(), (GUIRect{200, 200, 330, 260}));
}

TEST_F(Border, SnapsToTheEdgeOfTheScreen)
{
    Pull({10, 30}, -198, 0);
    skin.OnMouseUp(0, 0, 0);
    // The pull alone would put the window at 2 and its snap rectangle at 7. That is near enough to
    // the screen edge for the rectangle to go to 0, which puts the window at -5.
    EXPECT_EQ(window.GetRect(), (GUIRect{-5, 200, 300, 260}));
}

TEST_F(Border, GivesUpWhenTheMouseIsLost)
{
    Pull({90, 50}, 30, 30);
    ReleaseCapture();
    EXPECT_FALSE(skin.IsResizing());
    // With the capture gone the resize is over, so this later release must not apply the size that
    // had been pulled.
    skin.OnMouseUp(90, 50, 0);
    EXPECT_EQ(window.GetRect(), (GUIRect{200, 200, 300, 260}));
}

} // namespace
} // namespace ovra::test
