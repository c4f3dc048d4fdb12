// The pack as it is built, in the real engine. A slip in a layer's name or order shows here rather than on screen.
#include "Base/Zip.h"
#include "Skin/Document/LayerName.h"
#include "Skin/Objects/GUIButton.h"
#include "SkinVocabulary/PrismGUISystem.h"
#include "Support/Process.h"

#include <gmock/gmock.h>

#include <set>

namespace ovra {
namespace {

using enum ControlId;

// One document of the pack together with the controls it must have. Each entry of kWindows runs
// through every test of the suite.
struct Window
{
    const wchar_t* document;
    // Being a set, it counts a control once however many objects carry it. Plain and Indicator
    // never belong here, because HasItsControlsAndNoOthers drops them before it compares.
    std::set<ControlId> controls;
};

const Window kWindows[] = {
    {L"default.psd",
     {Play,          Pause,     Stop,  Next,     Previous, Random,        Repeat,   Playlist,     Library,
      Equalizer,     VisWindow, Close, Minimize, Open,     Mute,          Menu,     Volume,       Progress,
      LoadInterface, Frequency, Time,  Track,    Bitrate,  Visualisation, AlbumArt, SnapRectangle}},
    {L"default_thin.psd",
     {Play, Pause, Next, Previous, Close, Minimize, Mute, Menu, LoadInterface, Progress, Time, Track, SnapRectangle}},
    {L"playlist.psd",
     {Close,           ClearSearch,        PlaylistMenu,     PlaylistFileMenu,  PlaylistEditMenu, PlaylistViewMenu,
      PlaylistAddMenu, PlaylistRemoveMenu, PlaylistScroll,   PlaylistInfo,      WindowTitle,      Canvas,
      BorderTopLeft,   BorderTopRight,     BorderBottomLeft, BorderBottomRight, BorderLeft,       BorderTop,
      BorderRight,     BorderBottom,       BorderBackground, SnapRectangle}},
};

class DefaultSkin : public testing::TestWithParam<Window>
{
protected:
    // Runs before each test, so each one starts from a freshly loaded skin with no mouse state
    // left over. A missing document or a failed load is a fatal failure, and GoogleTest then
    // leaves out the test's body, which may therefore count on a loaded skin.
    void SetUp() override
    {
        const ZipMember* member = pack.Find(GetParam().document);
        ASSERT_TRUE(member);
        ASSERT_TRUE(skin.LoadFromMemory(pack.Read(*member, member->size).value_or(Bytes{}), member->name));
    }

    // Lets every fade end, and returns the picture.
    std::vector<Pixel> Settle()
    {
        for (int tick = 0; tick < 5; ++tick)
            skin.Update(1);
        const auto pixels = skin.Render().GetPixels();
        // Copied out, so that a picture the caller keeps, such as the normal one, can still be
        // compared after later renders.
        return {pixels.begin(), pixels.end()};
    }

    void Point(int x, int y)
    {
        skin.SetCursorPosition(x, y);
        skin.OnMouseMove(x, y, 0);
    }

    ZipReader pack{test::BuildFolder() / "Interfaces" / "Default.zip"};
    PrismGUISystem skin;
};

TEST_P(DefaultSkin, HasItsControlsAndNoOthers)
{
    std::set<ControlId> found;
    for (const auto& object : skin.GetObjects())
    {
        const ControlId id = object->GetControlId();
        // Decoration is not listed in kWindows, so it is checked by its flags instead: it must let
        // the mouse through or serve to move the window.
        if (id != Plain && id != Indicator)
            found.insert(id);
        else
            EXPECT_TRUE(object->HasFlag(OptionFlag::PassThrough) || object->HasFlag(OptionFlag::Moveable))
                << object->GetName() << " swallows the mouse";
    }
    // Equality works both ways: a control that is missing and one that is not listed both fail.
    EXPECT_EQ(found, GetParam().controls);
}

TEST_P(DefaultSkin, EveryButtonIsWithinReachAndAnswersTheMouse)
{
    for (const auto& object : skin.GetObjects())
    {
        if (!dynamic_cast<GUIButton*>(object.get()))
            continue;
        SCOPED_TRACE(testing::PrintToString(object->GetName()));
        // Pause is tested while playing and every other button, Play among them, while not
        // playing. The state is set before the normal picture is taken, or the change of state
        // would pass for an answer to the mouse.
        skin.SetIndicatorStates({.playing = object->GetControlId() == Pause});
        const std::vector<Pixel> normal = Settle();

        // Near the edge of its pad, where no glyph is.
        const int x = object->GetRect().left + 2;
        const int y = object->GetRect().top + object->GetHeight() / 2;
        // Fatal, because with another object on top the pictures below would show that object's
        // answer.
        ASSERT_EQ(skin.ObjectAt(x, y), object.get());

        Point(x, y);
        const std::vector<Pixel> hovered = Settle();
        skin.OnMouseDown(x, y, MK_LBUTTON);
        const std::vector<Pixel> pressed = Settle();
        // All three pairs are compared: a button that lights up under the cursor but looks the
        // same when pressed still fails.
        EXPECT_TRUE(hovered != normal && pressed != normal && pressed != hovered);

        skin.OnMouseUp(x, y, 0);
        Point(0, 0);
        EXPECT_TRUE(Settle() == normal);
    }
}

TEST_P(DefaultSkin, CarriesTheFontsAndDocumentsThatItNames)
{
    for (const auto& object : skin.GetObjects())
    {
        if (const auto face = GetKeywordText(object->GetName(), L"fn"))
        {
            EXPECT_THAT(*face, testing::AnyOf(L"Inter", L"Inter Semi Bold"));
            // The face in the layer's name is a family name and not a file name, so it is mapped
            // to the font file here. A new face needs an entry in the matcher above and a file
            // name here.
            EXPECT_TRUE(pack.Find(*face == L"Inter" ? L"Inter-Regular.otf" : L"Inter-SemiBold.otf"));
        }
        if (const auto other = GetKeywordText(object->GetName(), L"loadinterface"))
        {
            // The layer names a document without its extension: default_thin is looked up as
            // default_thin.psd.
            EXPECT_TRUE(pack.Find(*other + L".psd")) << *other;
        }
    }
}

// Names each case after its document, so default_thin.psd becomes default_thin. The extension has
// to go, since GoogleTest takes only letters, digits and underscores in such a name.
INSTANTIATE_TEST_SUITE_P(, DefaultSkin, testing::ValuesIn(kWindows),
                         [](const auto& test) { return std::filesystem::path{test.param.document}.stem().string(); });

} // namespace
} // namespace ovra
