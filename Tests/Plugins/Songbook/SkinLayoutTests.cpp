/*
 * Builds a small skin in memory, anchors its objects automatically and lays it out at several
 * window sizes, comparing object rectangles with expected ones. Each test passes a table of layers
 * to one shared helper, which runs the same sequence of sizes for all of them. Layer names matter,
 * since the anchoring has only the names and drawn rectangles to go by.
 */
#include "SkinFixtures/SkinFixtures.h"
#include "SkinVocabulary/PrismGUISystem.h"
#include "Songbook/Window/SkinLayout.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

struct Case
{
    const wchar_t* name;
    GUIRect drawn;    // in a document of 100 x 100
    GUIRect enlarged; // in a window of 200 x 160
};

void ExpectLayout(const std::vector<Case>& cases)
{
    std::vector<SkinLayer> layers;
    for (const Case& test : cases)
        layers.push_back({test.name, test.drawn});
    PrismGUISystem skin;
    // A failed load returns from this helper before any layout runs.
    ASSERT_TRUE(skin.LoadFromMemory(MakeSkin(100, 100, kSkinRed, layers), L"test.psd"));
    AutoAnchor(skin);

    const auto rectOf = [&](const Case& test) {
        // The search result is dereferenced unchecked, so every case name must exist in the loaded
        // skin.
        return (*std::ranges::find(skin.GetObjects(), test.name, &GUIObject::GetName))->GetRect();
    };
    // An unrelated size first shows that results don't accumulate from one layout to the next.
    LayoutSkin(skin, 333, 444);
    LayoutSkin(skin, 200, 160);
    // A zero width must change nothing: the checks below still expect the 200 x 160 rectangles.
    LayoutSkin(skin, 0, 50);
    for (const Case& test : cases)
        EXPECT_EQ(rectOf(test), test.enlarged) << test.name;
    LayoutSkin(skin, 100, 100);
    for (const Case& test : cases)
        EXPECT_EQ(rectOf(test), test.drawn) << test.name;
}

TEST(SkinLayout, BordersStretchBetweenTheCorners)
{
    // The window gains 100 across and 60 down. The top border ends at 188, where the top right
    // corner now starts, keeping that corner's 2 unit gap to the rim.
    ExpectLayout({
        {L"bordertl", {0, 0, 10, 10}, {0, 0, 10, 10}},
        {L"bordertr", {88, 0, 98, 10}, {188, 0, 198, 10}},
        {L"borderbl", {0, 90, 10, 100}, {0, 150, 10, 160}},
        {L"borderbr", {90, 90, 100, 100}, {190, 150, 200, 160}},
        {L"borderl", {0, 10, 4, 90}, {0, 10, 4, 150}},
        {L"borderr", {96, 10, 100, 90}, {196, 10, 200, 150}},
        {L"bordert", {10, 0, 88, 4}, {10, 0, 188, 4}},
        {L"borderb", {10, 96, 90, 100}, {10, 156, 190, 160}},
        {L"borderbk", {4, 4, 96, 96}, {4, 4, 196, 156}},
        {L"edger", {90, 10, 92, 90}, {190, 10, 192, 150}},
    });
}

TEST(SkinLayout, WithoutCornersBordersEndAtEachOtherAndEdgesAtTheRim)
{
    ExpectLayout({
        {L"borderl", {0, 0, 4, 96}, {0, 0, 4, 156}},
        {L"borderb", {4, 96, 100, 100}, {4, 156, 200, 160}},
        {L"edgeb", {0, 90, 100, 92}, {0, 150, 200, 152}},
        {L"borderbk", {4, 0, 100, 96}, {4, 0, 200, 156}},
    });
}

TEST(SkinLayout, OtherObjectsFollowTheirAnchors)
{
    // Opposing anchors without "tile" centre an object instead of stretching it: "b" moves down by
    // half of 60, from 5 to 35.
    ExpectLayout({
        {L"near", {5, 5, 15, 15}, {5, 5, 15, 15}},
        {L"far", {80, 80, 90, 90}, {180, 140, 190, 150}},
        {L"middle", {40, 5, 60, 15}, {90, 5, 110, 15}},
        {L"a anchortr", {5, 80, 15, 90}, {105, 80, 115, 90}},
        {L"b anchortr anchorbr", {5, 5, 15, 15}, {105, 35, 115, 45}},
        {L"c anchortl anchortr tile", {5, 5, 95, 15}, {5, 5, 195, 15}},
        {L"d anchorbl anchorbr tile", {5, 85, 95, 95}, {5, 145, 195, 155}},
        {L"e anchortr anchorbr tile", {85, 5, 95, 95}, {185, 5, 195, 155}},
        {L"pl_list", {10, 20, 80, 70}, {10, 20, 180, 130}},
    });
}

} // namespace
} // namespace ovra::test
