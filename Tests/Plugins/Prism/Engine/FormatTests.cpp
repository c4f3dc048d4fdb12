/*
 * Checks the readers of layer names, PSD groups and state files on their own, without a skin or a
 * host. The names and bytes are written out, or made by PSDWriter, and the parsed values compared
 * with fixed results. Much of it is about odd input: unclosed brackets, stray groups, values that
 * are too long and files cut short.
 */
#include "Prism/Engine/LayerOptions.h"
#include "Prism/Engine/ReadPSD.h"
#include "Prism/Engine/StateFile.h"
#include "Prism/Engine/Vocabulary.h"
#include "Skin/Document/PSDWriter.h"

#include <gtest/gtest.h>

namespace ovra::v4::test {
namespace {

TEST(LayerNames, SayWhatALayerIsByTheFirstKeywordOfTheTable)
{
    // The table decides, not the order in the name: play alone is 1, but "play close" is 12. A
    // keyword has to stand as a word of its own, so replay gives 0, and so do <play> and a/play,
    // whereas a bracket before it or a hyphen after it does no harm.
    const std::pair<std::wstring, int> kCases[] = {
        {L"play_over(x)", 1},    {L"replay", 0},         {L"play close", 12},       {L"<play>", 0},
        {L"a/play", 0},          {L"volume", 0},         {L"volumelr", 26},         {L"volume_increase", 16},
        {L"prgrew", 21},         {L"viswindow", 11},     {L"loadinterface(x)", 24}, {L"vumetertreblerl", 45},
        {L"visualization", 36},  {L"animation", 0},      {L"trans_netbuffer", 42},  {L"snaprectangle", 46},
        {L"id(x)bitrate-2", 35}, {L"indi_inactive", 49},
    };
    for (const auto& [name, id] : kCases)
        EXPECT_EQ(static_cast<int>(ClassifyLayer(name).id), id) << testing::PrintToString(name);

    EXPECT_EQ(ClassifyLayer(L"sliderbit_over").objectClass, ObjectClass::None);
    EXPECT_EQ(ClassifyFrame(L"play track").id, ControlId::Track);
    EXPECT_TRUE(FindSliderDirection(L"volumebt volumetb", L"volume")->mirrored);
}

TEST(LayerNames, CarryValuesWithoutNestingOrEscapes)
{
    // An inner bracket does not nest: id(a(b)c) ends at the first closing one and gives "a(b". The
    // key must begin a word, so grid(a) has no id, and an id_over counts as an id.
    const std::pair<std::wstring, std::optional<std::wstring>> kCases[] = {
        {L"id(a(b)c)", L"a(b"}, {L"id(a\\b) x(y)", L"a\\b"}, {L"id_down(d) id_over(o)", L"o"},
        {L"id(a) b)", L"a) b"}, {L"id(open", std::nullopt},  {L"grid(a)", std::nullopt},
    };
    for (const auto& [name, text] : kCases)
        EXPECT_EQ(ParseTextOption(L"id", name), text);

    // 255 characters are the most that a value may have. One more gives no value at all, not a
    // shortened one.
    const std::wstring longest(255, L'x');
    EXPECT_EQ(ParseTextOption(L"id", L"id(" + longest + L")"), longest);
    EXPECT_EQ(ParseTextOption(L"id", L"id(" + longest + L"x)"), std::nullopt);

    EXPECT_EQ(ParseIntOption(L"delay", L"delay(-5)"), -5);
    EXPECT_EQ(ParseIntOption(L"delay", L"delay(123456789)"), std::nullopt);
}

TEST(Documents, CountGroupsAtOneLevel)
{
    // Each call adds a layer, the dividers of BeginGroup included: 1 and 3 are dividers, 2 is
    // "outer", 4 and 5 are a and b, and 7 is the outer group.
    PSDWriter writer{4, 4};
    writer.EndGroup(L"animation"); // 0, without a divider
    writer.BeginGroup();
    writer.AddFilledLayer(L"outer", {0, 0, 1, 1}, 0);
    writer.BeginGroup();
    writer.AddFilledLayer(L"a", {0, 0, 1, 1}, 0);
    writer.AddFilledLayer(L"b", {0, 0, 1, 1}, 0);
    writer.EndGroup(L"animation direction(1) animtype(3)"); // 6
    writer.EndGroup(L"animation");

    const Bytes bytes = writer.Write();
    const std::vector<PSDLayerInfo> layers = ReadPSD(bytes).value().layers;
    EXPECT_TRUE(layers[0].animation.frames.empty());
    // Frames run from the top layer down, so b comes before a. With direction(1) the start is the
    // last of the two, index 1.
    EXPECT_EQ(layers[6].animation.frames, (std::vector{5, 4}));
    EXPECT_EQ(layers[6].animation.type, 3);
    EXPECT_EQ(layers[6].animation.startFrame, 1);
    EXPECT_TRUE(layers[7].animation.frames.empty());
    EXPECT_FALSE(ReadPSD(ByteView{bytes}.first(bytes.size() / 2)));
}

TEST(StateFiles, HaveTwelveByteRecordsAndAreReadInVersionsTwoToFive)
{
    const std::vector<StateRecord> records{{3, true, false, 0}, {258, false, true, 7}};
    Bytes file = FormatStateFile(records);
    // Four letters, the version and the number of records, then for each record the id, two flags,
    // two zero bytes and the last number. Numbers have their low byte first: 258 is 2, 1, 0, 0.
    EXPECT_EQ(file, (Bytes{'O', 'S', 'V', 'C', 2, 0, 0, 0, 2, 0, 0, 0, //
                           3,   0,   0,   0,   1, 0, 0, 0, 0, 0, 0, 0, //
                           2,   1,   0,   0,   0, 1, 0, 0, 7, 0, 0, 0}));
    // The whole file has 12 + 2 * 12 = 36 bytes. With one missing, the second record is dropped
    // and the first still counts.
    EXPECT_EQ(ParseStateFile(ByteView{file}.first(35)), std::vector{records[0]});

    for (const int version : {1, 2, 5, 6})
    {
        file[4] = static_cast<std::uint8_t>(version);
        EXPECT_EQ(ParseStateFile(file) == records, version == 2 || version == 5) << version;
    }
}

} // namespace
} // namespace ovra::v4::test
