/*
 * Drives a real skinned window against a fake host and a temporary folder of skins. The fixture
 * writes the fallback pack, answers the folder requests and then creates the window; each test
 * loads skins and reads back the shown name, the canvas, the window's rectangle or the state of
 * single objects. Frames advance by calls with a fixed step, so nothing waits for real time.
 * Object state outlives a window, and several tests replace the window to look at what is left.
 * The last test needs no window and checks the region cut from a surface.
 */
#include "PluginKit/Skinned/OvraWindowSkinned.h"

#include "Base/Path.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Skin/Objects/GUIAnimation.h"
#include "Skin/Objects/GUIText.h"
#include "SkinFixtures/SkinFixtures.h"
#include "Support/MessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ovra::test {
namespace {

// Makes members of the base reachable for the tests and notes in public fields what the overridden
// hooks are told.
class Window : public OvraWindowSkinned
{
public:
    explicit Window(OvraCoreBase* core) : OvraWindowSkinned(core, Identifier{L"test"})
    {
        SetInstance(GetModuleHandleW(nullptr));
        // The rectangles expected in the scaling test count from this position. No size is given
        // here; the loaded skin brings it.
        CreateWithClass({.className = L"SkinnedTest", .style = WS_POPUP, .x = 300, .y = 200});
        AttachSkin();
    }
    // Closing here, and not in the base's destructor, lets virtual calls made meanwhile still
    // reach the overrides of this class.
    ~Window() override { Close(); }

    using OvraWindowSkinned::LoadPendingInterface, OvraWindowSkinned::m_skin, OvraWindowSkinned::OnLoadInterfaceButton;

    void Load(const std::wstring& path) { LoadInterface(path, {}); }
    // at() throws on an unknown id, so a misspelt one fails the test at once. Tests look objects
    // up anew after a load instead of keeping the reference.
    GUIObject& Object(std::wstring_view id) const { return *m_skin.FindById(id).at(0); }

    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            UpdateFrame(kSkinFrameStep);
            Tick(kSkinFrameStep);
        }
    }

    std::wstring offered;
    int presented = 0;
    bool outOfMemory = false; // once, in the middle of the next load

private:
    bool AcceptsInterface(const ReadPSD& document) const override
    {
        // This is why list.psd, built by MakePlaylistSkin, is refused even though it is a sound
        // document.
        return !HasLayerWithKeyword(document, {L"pl_list"});
    }
    std::wstring GetFallbackInterface() const override { return L"Interfaces\\Default.zip?main.psd"; }
    void OfferInstall(const std::wstring& path) override { offered = path; }
    void OnPresent(HDC) override { ++presented; }
    void OnInterfaceLeaving() override
    {
        // The flag is cleared before the throw, so the load of the fallback that follows does not
        // fail in the same way.
        if (std::exchange(outOfMemory, false))
            throw std::bad_alloc{};
    }
};

class SkinnedWindow : public testing::Test
{
protected:
    SkinnedWindow()
    {
        // The answers and the default pack have to be there before the window is created, since it
        // may ask for them from then on.
        host.Answer(msg::kGetDocumentsDir, PathText{AsFolder(root.Path().native())});
        host.Answer(msg::kGetUserSettingsDir, PathText{AsFolder((root / "User").native())});
        WritePack(skins + L"Default.zip", {{L"list.psd", MakePlaylistSkin(10, 10)}, {L"main.psd", MakeSkin(100, 60)}});
        window.emplace(&host);
    }

    RECT Frame() const { return WindowRectOf(window->GetHwnd()); }

    // The order of these members matters: the paths are built from root, and destruction runs
    // backwards, so the window goes before the host it points to, and the folder goes last.
    TempFolder root;
    std::wstring skins = SkinFolderIn(AsFolder(root.Path().native()));
    std::wstring fallback = skins + L"Default.zip?main.psd";
    FakeHost host;
    std::optional<Window> window;
};

void ExpectRect(const RECT& rect, const GUIRect& expected)
{
    // The two rectangle types are copied into arrays so that a single failure prints all four
    // edges.
    EXPECT_EQ((std::array<long, 4>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::array<long, 4>{expected.left, expected.top, expected.right, expected.bottom}));
}

TEST_F(SkinnedWindow, ASkinThatFailsLeavesThePreviousOneOrElseBringsTheFallback)
{
    const std::wstring good = WriteSkin(skins + L"good.psd", MakeSkin(40, 40));
    // Three ways to fail: a file that is no document, a file that is no archive, and a sound pack
    // whose one document the window refuses. The closing question mark names the pack as a whole
    // and leaves the choice of document to the window.
    const std::wstring broken[] = {WriteSkin(skins + L"junk.psd", {1, 2, 3}),
                                   WriteSkin(skins + L"junk.zip", {1}) + L'?',
                                   WritePack(skins + L"list.zip", {{L"list.psd", MakePlaylistSkin(9, 9)}}) + L'?'};
    for (const std::wstring& path : broken)
    {
        // A new window has no earlier skin to keep, so the first failure must bring the fallback;
        // after good.psd the same failure must change nothing.
        window.emplace(&host);
        window->Load(path);
        EXPECT_EQ(window->GetInterfaceName(), fallback);
        window->Load(good);
        window->Load(path);
        EXPECT_EQ(window->GetInterfaceName(), good);
        // The fallback is 100 wide, so 40 shows that the skin itself stayed and not just its name.
        EXPECT_EQ(window->m_skin.GetCanvasWidth(), 40);
    }

    // good.psd is still on show here, yet a file that does not exist brings the fallback, unlike
    // one that cannot be read.
    window->Load(skins + L"missing.psd");
    EXPECT_EQ(window->GetInterfaceName(), fallback);
}

TEST_F(SkinnedWindow, ASkinForWhichThereIsNoMemoryBringsTheFallback)
{
    window->Load(WriteSkin(skins + L"good.psd", MakeSkin(40, 40)));
    // The exception comes from OnInterfaceLeaving, when good.psd is already on its way out, so the
    // test expects the fallback and not the previous skin.
    window->outOfMemory = true;
    window->Load(WriteSkin(skins + L"huge.psd", MakeSkin(50, 50)));
    window->RunFrames(1);
    EXPECT_EQ(window->GetInterfaceName(), fallback);
}

TEST_F(SkinnedWindow, ADamagedFallbackIsTriedOnceAndLeavesAWindowThatStillRuns)
{
    std::string bytes = ReadBytes(WritePack(skins + L"Default.zip", {{L"main.psd", MakeSkin(40, 40)}}));
    // XOR with a nonzero value changes the byte whatever it held, and the file keeps its length.
    bytes[60] ^= 0x55;
    WriteBytes(skins + L"Default.zip", bytes);

    const ExpectedMessageBox box{L"Corrupt or Unknown Archive"};
    window->Load(L"");
    // With no skin loaded, frames and mouse moves must still pass without harm, and nothing may be
    // presented.
    window->RunFrames(50);
    window->OnMouseMove(1, 1, 0);
    EXPECT_EQ(window->GetInterfaceName(), L"");
    EXPECT_EQ(window->presented, 0);
}

TEST_F(SkinnedWindow, ASkinReadAheadLoadsAsUsualAndOneReadForAnotherPathIsDropped)
{
    // The two skins swap width and height, so the canvas width alone tells which one was loaded.
    const std::wstring wide = WritePack(skins + L"wide.zip", {{L"w.psd", MakeSkin(70, 20)}}) + L"?w.psd";
    const std::wstring tall = WritePack(skins + L"tall.zip", {{L"t.psd", MakeSkin(20, 70)}}) + L"?t.psd";
    window->ReadInterfaceAhead(wide);
    window->Load(wide);
    EXPECT_EQ(window->GetInterfaceName(), wide);
    EXPECT_EQ(window->m_skin.GetCanvasWidth(), 70);

    // The result for wide is still waiting when tall is asked for; using it by mistake would give
    // a width of 70.
    window->ReadInterfaceAhead(wide);
    window->Load(tall);
    EXPECT_EQ(window->GetInterfaceName(), tall);
    EXPECT_EQ(window->m_skin.GetCanvasWidth(), 20);

    window->ReadInterfaceAhead(tall); // never loaded: closing waits for it
    window.reset();
}

TEST_F(SkinnedWindow, AComplaintAboutASkinReadAheadComesWithItsLoad)
{
    std::string bytes = ReadBytes(WritePack(skins + L"Default.zip", {{L"main.psd", MakeSkin(40, 40)}}));
    bytes[60] ^= 0x55;
    WriteBytes(skins + L"Default.zip", bytes);

    window->ReadInterfaceAhead(L"");
    // The box is expected only from here on, after the reading ahead was started, because the
    // complaint belongs to the load.
    const ExpectedMessageBox box{L"Corrupt or Unknown Archive"};
    window->Load(L"");
    EXPECT_EQ(window->GetInterfaceName(), L"");
}

TEST_F(SkinnedWindow, ASkinFromElsewhereIsOfferedForInstallationUnlessThatIsTurnedOff)
{
    // The file lies beside the Interfaces folder and not in it. The first load merely passes the
    // path to OfferInstall and shows no skin, not even the fallback; the second turns the offer
    // off and loads it.
    const std::wstring away = WriteSkin(root / "away.psd", MakeSkin(8, 8));
    window->Load(away);
    EXPECT_EQ(window->offered, away);
    EXPECT_EQ(window->GetInterfaceName(), L"");
    window->LoadInterface(away, {.offerInstall = false});
    EXPECT_EQ(window->GetInterfaceName(), away);
}

TEST_F(SkinnedWindow, KeepsItsCentreOrItsCornerAtAnyScale)
{
    // The snap rectangle is given in the skin's own pixels. At scale 2 its 5 to 15 become 10 to
    // 30, which from the corner at 380, 240 gives 390, 250 to 410, 270.
    WriteSkin(skins + L"small.psd", MakeSkin(20, 20, kSkinRed, {{L"snaprectangle", {5, 5, 15, 15}}}));
    window->SetScale(2);
    window->Load(L"");
    // 100 by 60 at scale 2 is 200 by 120, so the centre lies at 400, 260. The next skin measures
    // 40 by 40 and is laid around that same centre: 380 to 420 and 240 to 280.
    ExpectRect(Frame(), {300, 200, 500, 320});
    window->Load(skins + L"small.psd");
    ExpectRect(Frame(), {380, 240, 420, 280});
    ExpectRect(window->GetSnapRect(), {390, 250, 410, 270});
    // With keepPosition the top left corner stays instead of the centre: 380 + 200 = 580 and 240 +
    // 120 = 360.
    window->LoadInterface(L"", {.keepPosition = true});
    ExpectRect(Frame(), {380, 240, 580, 360});

    window->SetScale(0.5f);
    // The new size is checked after one frame. It keeps the corner as well: 50 by 30 from 380,
    // 240.
    window->RunFrames(1);
    ExpectRect(Frame(), {380, 240, 430, 270});
}

TEST_F(SkinnedWindow, PresentsOnlyWhileSomethingChanges)
{
    RGBQUAD drawn{1, 2, 3, 255};
    host.Answer(msg::kIsActive, 1);
    // The handler holds drawn by reference, so a later change to it reaches the window. It reports
    // an update every time, which shows that this flag alone must not cause a present.
    host.On(msg::GetVisData::kAction, [&](const ComponentMessage& message) {
        message.Answer(msg::GetVisData::kPixels, drawn);
        message.Answer(msg::GetVisData::kWasUpdated, true);
    });
    const auto framesPresented = [&] {
        window->presented = 0;
        window->RunFrames(100);
        return window->presented;
    };
    window->Load(WriteSkin(skins + L"a.psd", MakeSkin(40, 40, kSkinRed, {{L"visualisation"}})));
    // The result is dropped on purpose: this run uses up the presents that follow the load, so
    // that the next one counts from rest.
    framesPresented();
    EXPECT_EQ(framesPresented(), 0);

    drawn.rgbRed = 200;
    // One changed colour costs one present, and the other 99 frames cost none.
    EXPECT_EQ(framesPresented(), 1);
    window->SetTargetAlpha(0);
    // Presents go on while the alpha moves towards 0 and stop when it is there, well before the
    // 100 frames are over.
    EXPECT_EQ(framesPresented(), 26);
}

TEST_F(SkinnedWindow, AButtonLoadsADocumentOfItsPackButNothingFromAServerOrAnotherFolder)
{
    // Layer names have escapes of their own, so each backslash of the server path is doubled once
    // for the name and once more for C++. The "climb" path starts in the skin folder but leaves it
    // again through the two dots.
    const Bytes main = MakeSkin(50, 50, kSkinRed,
                                {{L"loadinterface(thin.PSD) id(good)"},
                                 {L"loadinterface(\\\\\\\\server\\\\share\\\\a.psd) id(server)"},
                                 {L"loadinterface(Interfaces/../a.zip) id(climb)"}});
    const std::wstring pack = WritePack(skins + L"p.zip", {{L"thin.psd", MakeSkin(50, 5)}, {L"p.psd", main}});
    // Named as a whole, the pack opens p.psd although thin.psd comes first, because that document
    // bears the pack's name.
    window->Load(pack + L'?');
    EXPECT_EQ(window->GetInterfaceName(), pack + L"?p.psd");

    for (const wchar_t* id : {L"server", L"climb"})
    {
        // The click counts as handled even here. It only notes the request, and
        // LoadPendingInterface is the one to turn it down.
        EXPECT_TRUE(window->OnLoadInterfaceButton(window->Object(id)));
        EXPECT_FALSE(window->LoadPendingInterface());
    }
    window->OnLoadInterfaceButton(window->Object(L"good"));
    EXPECT_TRUE(window->LoadPendingInterface());
    EXPECT_EQ(window->GetInterfaceName(), pack + L"?thin.psd");
}

TEST_F(SkinnedWindow, ARequestForTheSkinOnShowByAnyOfItsNamesLeavesItAsItIs)
{
    const Bytes document = MakeSkin(30, 30, kSkinRed, {{L"id(plain)"}});
    // Named as a whole, the pack offers m.psd: it holds no q.psd, and the window refuses the list.
    const std::wstring pack = skins + L"q.zip";
    const std::vector<std::pair<std::wstring, Bytes>> members{
        {L"list.psd", MakePlaylistSkin(9, 9)}, {L"m.psd", document}, {L"other.psd", document}};
    WritePack(pack, members);
    const std::wstring lone = WriteSkin(skins + L"lone.psd", document);

    // A load builds the objects anew and visible, so an object that is still hidden afterwards
    // proves that no load took place.
    const auto hideObject = [&] { GUIRenderer::ShowObject(window->Object(L"plain"), false, Fade::AtOnce); };
    const auto wasLoaded = [&] { return window->Object(L"plain").IsVisible(); };
    const auto request = [&](const std::wstring& path) { window->LoadInterface(path, {.evenIfShown = false}); };

    // The names differ in letter case, in being whole or relative, and in naming the document or
    // just the pack. The bare "m" is found in the pack on show, "lone" in the skin folder.
    const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
        {pack + L"?m.psd",
         {pack + L"?m.psd", pack + L"?M.PSD", pack + L'?', pack, L"Interfaces\\Q.ZIP?", L"Interfaces\\q.zip?m.psd",
          L"m"}},
        {lone, {lone, L"Interfaces\\LONE.psd", L"lone"}},
    };
    for (const auto& [shown, names] : cases)
    {
        window->Load(shown);
        for (const std::wstring& name : names)
        {
            hideObject();
            request(name);
            EXPECT_FALSE(wasLoaded()) << name;
            EXPECT_EQ(window->GetInterfaceName(), shown) << name;
        }
    }
    EXPECT_EQ(window->offered, L"");
    // The two calls of Load account for both messages; the ten requests by name added none.
    EXPECT_EQ(host.Count(msg::kForceClearWorkingSet), 2);

    // Another document, the pack's own after another, a pack written anew, and a reload asked for.
    window->Load(pack + L"?m.psd");
    // The steps build on each other: the first leaves other.psd on show, so naming the whole pack
    // in the second means m.psd and must load.
    const std::function<void()> loads[] = {
        [&] { request(pack + L"?other.psd"); },
        [&] { request(pack + L'?'); },
        [&] {
            // The pack is written with the same members, so its time has to tell the difference.
            // It is moved two seconds on because both writes could otherwise fall into the same
            // step of the file system's clock.
            const auto written = std::filesystem::last_write_time(pack);
            WritePack(pack, members);
            std::filesystem::last_write_time(pack, written + std::chrono::seconds{2});
            request(pack + L"?m.psd");
        },
        [&] { window->Load(pack + L"?m.psd"); },
    };
    for (std::size_t step = 0; step < std::size(loads); ++step)
    {
        hideObject();
        loads[step]();
        EXPECT_TRUE(wasLoaded()) << step << " " << window->GetInterfaceName();
    }
    EXPECT_EQ(window->GetInterfaceName(), pack + L"?m.psd");
}

TEST_F(SkinnedWindow, MarkedObjectsKeepTheirStateThroughOtherSkinsAndFailedLoads)
{
    // One layer for each case: svst keeps state for its own skin, svst with xfer shares it with
    // other skins, and the plain one keeps nothing.
    PSDWriter writer{30, 30};
    for (const wchar_t* name : {L"Background", L"svst id(kept)", L"id(plain)", L"svst xfer id(shared)"})
        writer.AddFilledLayer(name, {0, 0, 30, 30}, kSkinRed);
    writer.BeginGroup();
    for (int frame = 0; frame < 4; ++frame)
        writer.AddFilledLayer(L"frame", {0, 0, 5, 5}, kSkinBlue);
    writer.EndGroup(L"animation svst id(film)");
    const std::wstring pack =
        WritePack(skins + L"p.zip",
                  {{L"a.psd", writer.Write()}, {L"b.psd", MakeSkin(20, 20, kSkinRed, {{L"svst xfer id(shared)"}})}});
    const auto film = [&]() -> GUIAnimation& { return dynamic_cast<GUIAnimation&>(window->Object(L"film")); };

    window->Load(pack + L"?a.psd");
    for (const wchar_t* id : {L"kept", L"plain", L"shared"})
        GUIRenderer::ShowObject(window->Object(id), false, Fade::AtOnce);
    film().GoToFrame(3);
    film().SetPaused(true);
    // This load fails. It must neither lose nor reset the state that was just set in a.psd.
    window->Load(WriteSkin(skins + L"junk.psd", {1}));
    window->Load(pack + L"?b.psd");
    EXPECT_FALSE(window->Object(L"shared").IsVisible());
    // b.psd has the last word on the shared object, so a.psd must later show it although it was
    // hidden there.
    GUIRenderer::ShowObject(window->Object(L"shared"), true, Fade::AtOnce);

    // emplace destroys the old window before it builds the new one, so what is found below was
    // stored outside the window.
    window.emplace(&host);
    window->Load(pack + L"?a.psd");
    EXPECT_FALSE(window->Object(L"kept").IsVisible());
    EXPECT_TRUE(window->Object(L"plain").IsVisible());
    EXPECT_TRUE(window->Object(L"shared").IsVisible());
    EXPECT_EQ(film().GetCurrentFrame(), 3);
    EXPECT_TRUE(film().IsPaused());
}

TEST_F(SkinnedWindow, TheStateIsSavedWithTheSettings)
{
    window->Load(WriteSkin(skins + L"a.psd", MakeSkin(9, 9, kSkinRed, {{L"svst"}})));
    // The message has to write the state while the skin is still on show. Comparing the whole list
    // of files also rules out strays.
    window->ForwardMessage({kToComponents, msg::kForceSettingsSave});
    EXPECT_EQ(FilesBelow(root / "User"), std::vector<std::wstring>{L"Interfaces\\States\\a.psd.ost"});
}

TEST_F(SkinnedWindow, FeedsTheSkinThePlayersStateAndEditedTags)
{
    host.Answer(msg::kGetLoadedFileName, PathText{L"http://radio"});
    host.Answer(msg::Tags::kGetUserString, LongText{L"First"});
    host.Answer(msg::Tags::kGetAlbum, TagText{L"Old"});
    host.Answer(msg::kGetPlayMode, PlayMode::Paused);
    host.Answer(msg::Repeat::kGet, msg::Repeat::kAll);
    host.Answer(msg::kGetWebStream, true);
    window->Load(
        WriteSkin(skins + L"a.psd", MakeSkin(200, 20, kSkinRed, {{L"track album id(text)", {0, 0, 200, 20}}})));
    // The test sets no answer about the compressor or the equalizer, yet expects the first lit and
    // the second dark.
    const IndicatorStates& states = window->m_skin.GetIndicatorStates();
    EXPECT_TRUE(states.paused && states.repeatAll && states.webStream && states.compressor);
    EXPECT_FALSE(states.stopped || states.playing || states.repeatOff || states.localFile || states.equalizer);

    // The display text stays the same.
    host.Answer(msg::Tags::kGetAlbum, TagText{L"New"});
    // One frame must be enough to notice the new album, even though the user string is still
    // "First".
    window->RunFrames(1);
    EXPECT_EQ(dynamic_cast<GUIText&>(window->Object(L"text")).GetText(), L"New");
}

TEST_F(SkinnedWindow, ALayersOwnTooltipGoesBeforeTheUsualOne)
{
    // The three layers cover a known button without a tooltip, one whose tt text replaces the
    // usual wording, and a layer that has neither.
    window->Load(WriteSkin(skins + L"a.psd",
                           MakeSkin(9, 9, kSkinRed, {{L"stop id(usual)"}, {L"next tt(Skip) id(own)"}, {L"id(none)"}})));
    EXPECT_EQ(TooltipOf(window->Object(L"usual")), L"Stop");
    EXPECT_EQ(TooltipOf(window->Object(L"own")), L"Skip");
    EXPECT_EQ(TooltipOf(window->Object(L"none")), std::nullopt);
}

TEST(SkinPresenter, TheCutOutRegionIsExactlyThePixelsThatShow)
{
    // The picture has a single pixel, a run of two, an empty row and a pixel at the right edge.
    const std::string_view picture = "#.##."
                                     "....."
                                     ".#..#";
    DIBSurface surface;
    ASSERT_TRUE(surface.Create(5, 3));
    // Alpha is 1 for a mark and 0 otherwise, so even the faintest pixel has to belong to the
    // region.
    std::ranges::transform(picture, surface.GetPixels().begin(), [](char c) { return MakePixel(9, 9, 9, c == '#'); });

    const UniqueRegion region = RegionOfOpaquePixels(surface);
    std::string covered;
    // The index runs row by row: 7 is column 2 of row 1.
    for (int index = 0; index < 15; ++index)
        covered += PtInRegion(region.get(), index % 5, index / 5) ? '#' : '.';
    EXPECT_EQ(covered, picture);
}

} // namespace
} // namespace ovra::test
