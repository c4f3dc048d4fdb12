/*
 * Checks how the layers of a document become the objects of a skin: which control a name stands
 * for, which layers are absorbed by a neighbour, and which leave no object. Layers are added from
 * the bottom up, and a group gets its name when it is closed. Load then builds the skin, and the
 * tests look at its object list, its window bounds or the rendered row. Layers are white and the
 * document is ten pixels by one unless a test says otherwise.
 */
#include "SkinFixture.h"

namespace ovra::test {
namespace {

using Builder = SkinFixture;

TEST_F(Builder, TheOrderOfTheVocabularyDecidesWhatALayerIs)
{
    // A name may hold several words of the vocabulary, and the place in the vocabulary decides,
    // not the place in the name: "volumelr tt(the play level)" is a play button because of a word
    // in its tooltip. An empty optional stands for a layer that makes no object.
    const std::pair<const wchar_t*, std::optional<ControlId>> kCases[] = {
        {L"play", ControlId::Play},
        {L"playlist", ControlId::Playlist},
        {L"indi_stop", ControlId::Indicator},
        {L"indi_crossfade", ControlId::Plain},
        {L"progress_forward", ControlId::ProgressForward},
        {L"progressrl", ControlId::Progress},
        {L"volume", ControlId::Plain},
        {L"glow trans_volumel", ControlId::Plain},
        {L"eq16khzbt", ControlId::Eq16kHz},
        {L"pl_add_menu", ControlId::PlaylistAddMenu},
        {L"volumelr tt(the play level)", ControlId::Play},
        {L"track album", ControlId::Track},
        {L"visualization", ControlId::Visualisation},
        {L"borderbk", ControlId::BorderBackground},
        {L"pl_search", ControlId::Canvas},
        {L"play ignore", std::nullopt},
        {L"sliderbit", std::nullopt},
    };
    for (const auto& [name, expected] : kCases)
    {
        Add(name, 0, 5);
        Load();
        const GUIObjects& objects = skin.GetObjects();
        EXPECT_EQ(objects.empty() ? std::nullopt : std::optional{objects[0]->GetControlId()}, expected)
            << testing::PrintToString(name);
    }
}

TEST_F(Builder, ControlsTakeTheirNeighboursAndGroupsLeaveNothing)
{
    Add(L"back", 0, 10);
    document.BeginGroup();
    Add(L"play_down", 0, 2);
    // The layer between a _down and an _over layer is the button's normal look whatever its own
    // name is, and the button takes that name.
    Add(L"any name", 0, 2);
    Add(L"play_over", 0, 2);
    document.EndGroup(L"transport");
    Add(L"volumelr", 2, 6);
    Add(L"sliderbit", 2, 3);
    Add(L"sliderbit_over", 2, 3);
    AddAnimation(L"animation", 6, 2, {{1, L"stop"}});
    AddAnimation(L"empty animation", 0, 0);
    Add(L"preview", 0, 10);
    Load();

    std::wstring names;
    for (const auto& object : skin.GetObjects())
        names += object->GetName() + (object->HasFlag(OptionFlag::Moveable) ? L"* " : L" ");
    // A star marks a moveable object, which here is only the bottom layer. The looks, the knob
    // layers, the frames, the group and the animation without frames are missing from the list.
    EXPECT_EQ(names, L"back* any name volumelr animation preview ");
    EXPECT_EQ(skin.GetPreviewObject(), &Find(L"preview"));
    EXPECT_FALSE(Find(L"preview").IsVisible());
}

TEST_F(Builder, AGroupInsideAnAnimationIsNoneOfItsFrames)
{
    document.BeginGroup();
    Add(L"last frame", 1, 2, kGreen);
    document.BeginGroup();
    Add(L"ornament", 5, 6, kBlue);
    document.EndGroup(L"inner");
    // Frames play from the top of the group downwards, so the layer added last comes first. The
    // ornament belongs to the inner group, becomes an object of its own and shows throughout.
    Add(L"first frame", 0, 1, kRed);
    document.EndGroup(L"animation");
    Load();

    EXPECT_EQ(Row(), "r....b....");
    Tick(skin, 4);
    EXPECT_EQ(Row(), ".g...b....");
}

TEST_F(Builder, AnAnimationBelongsToOneSliderOnly)
{
    Add(L"lvumeterlr", 0, 1, 0);
    document.BeginGroup();
    Add(L"rvumeterlr", 4, 10, 0);
    AddAnimation(L"animation sliderbit", 4, 1, {{0, L"time"}});
    AddAnimation(L"animation sliderbit", 4, 1);
    document.EndGroup(L"meters");
    host.Answer(msg::kGetLevelRight, 0.5f);
    Load();

    // The two objects are the meters, so neither animation became one. The single white pixel has
    // moved from column 4 to 7 for a level of 0.5, and nothing shows in column 0, where the other
    // meter would have a knob.
    EXPECT_EQ(skin.GetObjects().size(), 2u);
    EXPECT_EQ(Row(), ".......w..");
}

TEST_F(Builder, AKnobBelongsToOneSliderOnly)
{
    // Otherwise every further slider of this name would cost another copy of the knob's pixels.
    Add(L"lvumeterlr", 2, 4, 0);
    Add(L"rvumeterlr sliderbit", 6, 8, 0);
    Add(L"sliderbit", 0, 1);
    Load();
    // The meter next to the knob layer gets it and shows it at its left end, column 6. The lower
    // meter stays empty at column 2.
    EXPECT_EQ(Row(), "......w...");
}

TEST_F(Builder, SnapRectanglesGiveTheWindowItsBoundsAndAreNeverSeen)
{
    Add(L"snaprectangle", 2, 4);
    Add(L"snaprectangle anchortl", 5, 7);
    Add(L"snaprectangle", 0, 10).visible = false;
    Load();
    // The bounds span both visible rectangles, from 2 to 7; the hidden one would have widened them
    // to 0 to 10. With only a hidden one, as below, the whole document counts.
    EXPECT_EQ(skin.GetWindowBounds(), (GUIRect{2, 0, 7, 1}));
    EXPECT_EQ(Row(), "..........");
    EXPECT_EQ(skin.ObjectAt(3, 0), nullptr);
    EXPECT_TRUE(skin.GetObjects()[0]->HasFlag(OptionFlag::Tile));
    EXPECT_FALSE(skin.GetObjects()[1]->HasFlag(OptionFlag::Tile));

    Add(L"snaprectangle", 2, 4).visible = false;
    Load();
    EXPECT_EQ(skin.GetWindowBounds(), (GUIRect{0, 0, 10, 1}));
}

TEST_F(Builder, ATrialLoadCommandsNothingAndLeavesTheDocumentWhole)
{
    AddAnimation(L"animation", 0, 1, {{0, L"action_app_close"}});
    ReadPSD read;
    ASSERT_TRUE(read.LoadFromMemory(document.Write()));

    // The same parsed document is loaded twice, so the first load must not take the pixels out of
    // it. The white pixel at the end shows that they were still there for the second.
    ASSERT_TRUE(PrismGUISystem{}.LoadFromDocument(read, L"trial"));
    EXPECT_EQ(host.Count(msg::kKill), 0);
    ASSERT_TRUE(skin.LoadFromDocument(read, L"real"));
    EXPECT_EQ(host.Count(msg::kKill), 1) << "the frame that shows at the start runs its actions";
    EXPECT_EQ(Row(), "w.........");
}

} // namespace
} // namespace ovra::test
