/*
 * Presses buttons with simulated mouse input and checks the look they show and the messages that
 * reach the host. The skin is told of the cursor and of mouse events separately, and looks fade
 * over several ticks, so tests settle the skin before they read a colour. The host counts messages
 * by action and can run a handler for one, which lets a test see the address, answer with state or
 * act while the button is still being handled. Besides plain clicks, the tests cover held buttons,
 * presses by a song change, and buttons that hide or replace each other.
 */
#include "SkinFixture.h"

namespace ovra::test {
namespace {

class Button : public SkinFixture
{
protected:
    // Down, normal and over are blue, red and green.
    void AddButton(const std::wstring& keyword, const std::wstring& options = L"")
    {
        // The three layers lie on the same columns in this order, which is how the builder joins
        // them into one button. The options go on the normal look only.
        Add(keyword + L"_down", 0, 2, kBlue);
        Add(keyword + options, 0, 2, kRed);
        Add(keyword + L"_over", 0, 2, kGreen);
    }

    void MoveTo(int x, unsigned keys = 0)
    {
        // Both calls are needed: the first sets where the skin takes the cursor to be, the second
        // delivers the event with the mouse buttons held.
        skin.SetCursorPosition(x, 0);
        skin.OnMouseMove(x, 0, keys);
    }

    char SettledLook() { return SettledRow()[0]; }
};

TEST_F(Button, ChangesItsLookAndFiresOnlyWhenReleasedOverIt)
{
    AddButton(L"play");
    Load();
    EXPECT_EQ(Row()[0], 'r');

    MoveTo(1);
    Tick(skin, 3);
    EXPECT_EQ(Row()[0], '?') << "the over look fades in";
    EXPECT_EQ(SettledLook(), 'g');
    skin.OnMouseDown(1, 0, MK_LBUTTON);
    EXPECT_EQ(Row()[0], 'b') << "the down look comes at once";

    MoveTo(5, MK_LBUTTON);
    EXPECT_EQ(SettledLook(), 'r');
    MoveTo(1, MK_LBUTTON);
    EXPECT_EQ(SettledLook(), 'b');
    // The last move was onto the button, but the release is reported at column 5. The position of
    // the release decides, so nothing is sent.
    skin.OnMouseUp(5, 0, 0);
    EXPECT_EQ(host.Count(msg::kPlay), 0);

    ClickAt(skin, 1);
    EXPECT_EQ(host.Count(msg::kPlay), 1);
    MoveTo(5);
    EXPECT_EQ(SettledLook(), 'r');
}

TEST_F(Button, SendsItsCommandToTheRightAddress)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* action;
        Address address;
        unsigned keys = 0;
    };
    // Shift and Control each change what stop does, but both together give the plain stop again.
    // Windows are toggled by component type, with no particular target.
    const Case kCases[] = {
        {L"pause", L"pause", kToPlayer},
        {L"stop", L"stop", kToPlayer},
        {L"stop", L"stopaftercurrenttoggle", kToPlayer, MK_CONTROL},
        {L"stop", L"fadeoutandstop", kToPlayer, MK_SHIFT},
        {L"stop", L"stop", kToPlayer, MK_SHIFT | MK_CONTROL},
        {L"next", L"next", kToComponents},
        {L"previous", L"prev", kToComponents},
        {L"random", L"randomtoggle", kToComponents},
        {L"repeat", L"repeattoggle", kToComponents},
        {L"open", L"open", kToComponents},
        {L"cfade", L"crossfadetoggle", kToPlayer},
        {L"playlist", L"toggleshowhide", {.type = Identifier{L"playlist"}}},
        {L"library", L"toggleshowhide", {.type = Identifier{L"library"}}},
        {L"viswindow", L"toggleshowhide", {.type = Identifier{L"visualisation"}}},
        {L"equalizer", L"toggleequalizer", kToConfig},
        {L"menu", L"displaypopupmenu", kToConfig},
        {L"close", L"kill", kToPlayer},
        {L"minimize", L"toggleminimizerestore", kToPlayer},
        {L"mute", L"mutetoggle", kToPlayer},
        {L"voldec", L"volumedecrease", kToPlayer},
        {L"balrgt", L"balanceright", kToPlayer},
        {L"balance_left", L"balanceleft", kToPlayer},
        {L"prgfwd", L"progressforward", kToPlayer},
        {L"progress_rewind", L"progressrewind", kToPlayer},
    };
    for (const Case& test : kCases)
    {
        int sent = 0;
        host.On(Identifier{test.action}, [&](const ComponentMessage& message) {
            // A message with the right action but another destination, target or type adds
            // nothing, so the count stays at 0 and the case fails.
            sent += message.destination == test.address.destination && message.target == test.address.target &&
                    message.type == test.address.type;
        });
        Add(test.name, 0, 2);
        Load();
        ClickAt(skin, 1, 0, test.keys);
        EXPECT_EQ(sent, 1) << testing::PrintToString(test.name) << testing::PrintToString(test.action);
        // The handler refers to this pass's counter, which is about to go out of scope. Several
        // cases share an action, so it has to be gone before the next pass.
        host.On(Identifier{test.action}, nullptr);
    }
}

TEST_F(Button, InAnotherComponentCloseHidesThatComponent)
{
    Identifier target;
    host.On(msg::kToggleShowHide, [&](const ComponentMessage& message) { target = message.target; });
    Add(L"close", 0, 2);
    // The second argument gives the skin the identity of a component. Close is then sent as a
    // show/hide toggle to that component, where the skin of the main window would send kill to the
    // player.
    PrismGUISystem playlist{&host, Identifier{L"songbook"}};
    ASSERT_TRUE(playlist.LoadFromMemory(document.Write(), L"playlist.psd"));

    ClickAt(playlist, 1);
    EXPECT_EQ(target, Identifier{L"songbook"});
    EXPECT_EQ(host.Count(msg::kKill), 0);
}

TEST_F(Button, RepeatsWhileItIsHeldAndTheCursorIsOnIt)
{
    AddButton(L"volume_increase");
    Load();
    MoveTo(1);
    skin.OnMouseDown(1, 0, MK_LBUTTON);
    // A repeating button fires at the press, not at the release. The eight updates that follow
    // come to 0.32 seconds and add two more messages.
    EXPECT_EQ(host.Count(msg::kVolumeIncrease), 1);
    for (int tick = 0; tick < 8; ++tick)
        skin.Update(0.04f);
    EXPECT_EQ(host.Count(msg::kVolumeIncrease), 3);

    MoveTo(5, MK_LBUTTON);
    Settle(skin);
    // The release is over the button again, yet sends nothing, since the press has already done
    // so.
    skin.OnMouseUp(1, 0, 0);
    Settle(skin);
    EXPECT_EQ(host.Count(msg::kVolumeIncrease), 3);
}

TEST_F(Button, TurnsOneSwitchOfTheEqualiserAndKeepsTheRest)
{
    // Clicks start from the state that the host keeps. Compressor and bands must come through the
    // first click unchanged, and the second must not switch the equaliser on again.
    EqualizerState equalizer{.bands = {1, 2, 3}, .enabled = true, .compressor = false};
    KeepEqualizer(equalizer);
    Add(L"eqactive", 0, 2);
    Add(L"eqcompressor", 2, 4);
    Load();

    ClickAt(skin, 1);
    EXPECT_FALSE(equalizer.enabled || equalizer.compressor);
    ClickAt(skin, 3);
    EXPECT_TRUE(!equalizer.enabled && equalizer.compressor);
    EXPECT_EQ(equalizer.bands, (EqualizerBands{1, 2, 3}));
}

TEST_F(Button, LetsGoOfTheMouseForAMenuAndLeavesUnknownCommandsToItsWindow)
{
    // Mouse capture belongs to a real window, so this test needs one.
    const SkinWindow window{skin, {0, 0, 10, 1}};
    // Empty until the menu message arrives, which keeps "never asked" apart from "asked while no
    // window held the mouse". Only the second equals HWND{}.
    std::optional<HWND> holder;
    std::vector<ControlId> commands;
    host.On(msg::DisplayPopupMenu::kAction, [&](const ComponentMessage&) { holder = GetCapture(); });
    skin.SetHooks({.buttonCommand = [&](GUIObject& button) {
        commands.push_back(button.GetControlId());
        return true;
    }});
    Add(L"menu", 0, 2);
    Add(L"clearsearch", 2, 4);
    Add(L"stop", 4, 6);
    Add(L"repeat", 6, 8).visible = false;
    Load();

    ClickAt(skin, 1);
    ClickAt(skin, 3);
    EXPECT_EQ(holder, HWND{});
    // The hook sees the command that the skin has no message for, and not the menu button's. A
    // hidden button, as at column 7, is not found by position.
    EXPECT_EQ(commands, std::vector{ControlId::ClearSearch});
    EXPECT_TRUE(skin.IsStopButtonAt(5, 0));
    EXPECT_FALSE(skin.IsRepeatButtonAt(7, 0));
}

TEST_F(Button, PressedByANewSongKeepsItsSkinBusyAndDoesNotSetItselfOff)
{
    bool busy = false;
    host.On(msg::kNext, [&](const ComponentMessage&) {
        busy = skin.IsBusy();
        // Ends the recursion after ten messages should the skin fail to do so, which gives a
        // failed test instead of a stack overflow.
        if (host.Count(msg::kNext) < 10)
            skin.TriggerSongChange();
    });
    Add(L"next trigonsc", 0, 2);
    Load();

    skin.TriggerSongChange();
    skin.TriggerSongChange();
    EXPECT_TRUE(busy);
    // One message for each of the two outer song changes: those triggered from inside the handler
    // do not press the button again, but the button does work once the first press is over.
    EXPECT_EQ(host.Count(msg::kNext), 2);
}

TEST_F(Button, ThatHidesItselfLeavesNoLookUnderTheCursor)
{
    Add(L"back", 0, 10);
    AddButton(L"button", L" id(self) aclahide modify(self)");
    Load();
    MoveTo(1);
    ClickAt(skin, 1);
    // The click leaves the cursor where it was, so the over look might stay behind or come back.
    // White is the layer below, which also has to receive the next click.
    EXPECT_EQ(SettledLook(), 'w');
    EXPECT_EQ(skin.ObjectAt(1, 0), &Find(L"back"));
}

TEST_F(Button, PlayAndPauseTakeTurnsByTheirIndicators)
{
    AddButton(L"pause", L" indi_play");
    AddButton(L"play", L" indi_play not");
    Load();

    for (const bool playing : {false, true, false})
    {
        skin.SetIndicatorStates({.playing = playing});
        // Both buttons cover the same columns, so the same click reaches whichever one the
        // indicators show. Settling first lets the change between them finish.
        MoveTo(1);
        Settle(skin);
        ClickAt(skin, 1);
    }
    EXPECT_EQ(host.Count(msg::kPlay), 2);
    EXPECT_EQ(host.Count(msg::kPause), 1);
}

} // namespace
} // namespace ovra::test
