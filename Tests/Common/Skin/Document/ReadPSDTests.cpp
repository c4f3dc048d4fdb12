/*
 * Checks what ReadPSD adds to plain parsing: the frames and owners of animation groups, and the
 * notices meant for a skin's author. Layered documents come from PSDWriter, while faulty and odd
 * ones are assembled with HandMade. One reader serves several loads in a row, so the tests also
 * show what a failed load leaves behind.
 */
#include "HandMade.h"
#include "Skin/Document/PSDWriter.h"
#include "Skin/Document/ReadPSD.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>

namespace ovra {
namespace {

using namespace test;
using testing::ElementsAre;

void AddDots(PSDWriter& writer, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        writer.AddFilledLayer(name, {0, 0, 1, 1}, MakePixel(1, 2, 3));
}

TEST(ReadPSD, NumbersFramesFromTheTopWithinTheirOwnGroup)
{
    // The numbers at the line ends are layer indices, counted from the bottom. BeginGroup takes an
    // index too, which is why 1, 3 and 8 are not listed.
    PSDWriter writer{1, 1};
    writer.EndGroup(L"animation without a divider"); // 0
    writer.BeginGroup();
    AddDots(writer, {L"a"}); // 2
    writer.BeginGroup();
    AddDots(writer, {L"b", L"c", L"d"});                    // 4 to 6
    writer.EndGroup(L"animation animtype(2) direction(1)"); // 7
    writer.BeginGroup();
    AddDots(writer, {L"e"}); // 9
    writer.EndGroup(L"plain");
    AddDots(writer, {L"f startframe", L"g startframe"}); // 11 and 12
    writer.EndGroup(L"animation direction(1)");          // 13

    ReadPSD reader;
    ASSERT_TRUE(reader.LoadFromMemory(writer.Write()));

    const PSDAnimationInfo& inner = reader.GetLayer(7)->animation;
    // The top layer is frame 0, so index 6 comes first. In reverse and without a mark, the
    // animation starts at its last frame, 2.
    EXPECT_THAT(inner.frames, ElementsAre(6, 5, 4));
    EXPECT_EQ(std::tie(inner.type, inner.reverse, inner.startFrame), std::tuple(2, true, 2));
    const PSDAnimationInfo& outer = reader.GetLayer(13)->animation;
    // The nested groups contribute nothing, so the direct members 12, 11 and 2 remain. Both 12 and
    // 11 are marked; 11 is the lower one and is frame 1.
    EXPECT_THAT(outer.frames, ElementsAre(12, 11, 2));
    EXPECT_EQ(outer.startFrame, 1) << "the lowest marked member wins";

    std::vector<int> owners;
    // GetLayer gives null past the last layer, which ends the loop.
    for (int i = 0; const PSDLayerInfo* layer = reader.GetLayer(i); ++i)
        owners.push_back(layer->owningGroup);
    // Only animations own layers: the member of the plain group has -1, and so have the dividers
    // and the inner folder itself.
    EXPECT_THAT(owners, ElementsAre(-1, -1, 13, -1, 7, 7, 7, -1, -1, -1, -1, 13, 13, -1));
}

TEST(ReadPSD, TellsTheAuthorWhatToMendAndKeepsThePreviousDocument)
{
    const struct
    {
        const wchar_t* text; // null for a silent failure
        HandMade document;
    } cases[] = {
        {nullptr, {.signature = "RIFF"}},
        {nullptr, {.depth = 1}},
        {nullptr, {.colourMode = 2, .colourTable = Section("rgb")}},
        {nullptr, {.mask = U32(99)}},
        {L"CMYK Color mode not support, please use RGB Color mode.", {.depth = 16, .colourMode = 4}},
        {L"16 Bit Channels not supported, please use 8 Bit instead.", {.depth = 16}},
        {L"Lab Color Mode is not support. Please use RGB.", {.colourMode = 9}},
        {L"Unknown Color Mode. Please use RGB.", {.colourMode = 5}},
        {L"Invalid BlendModeSig encountered. Load Aborted.", {.blendSignature = "nope"}},
        {L"No layers were found!\n\nYou'll need to create at least 1 layer in order for Ovra to draw your skin.",
         {.layerCount = 0}},
        {L"Masks are currently not supported. Please apply the Mask to the layer and try again.\n\n"
         L"Mask found on layer: abc",
         {.channels = {{0, U16(3)}}}},
    };

    ReadPSD reader;
    // The cases below keep the default width of 4, so 77 can come from this document alone.
    ASSERT_TRUE(reader.LoadFromMemory(HandMade{.width = 77}.Assemble()));
    for (const auto& test : cases)
    {
        EXPECT_FALSE(reader.LoadFromMemory(test.document.Assemble()));
        // EXPECT_STREQ takes null as well and finds it equal only to null, which covers the silent
        // failures. With CMYK at 16 bits both settings are wrong, and the notice about the colour
        // mode goes first.
        EXPECT_STREQ(reader.GetNotice() ? reader.GetNotice()->text.c_str() : nullptr, test.text);
        EXPECT_EQ(reader.GetWidth(), 77);
    }
}

TEST(ReadPSD, AcceptsDocumentsThatAreOddButHarmless)
{
    ReadPSD reader;
    // No layers at all is fine in this form, whereas a stated layer count of 0 is refused in the
    // test above.
    EXPECT_TRUE(reader.LoadFromMemory(PSDWriter{3, 3}.Write())) << "flattened";
    EXPECT_EQ(reader.GetLayerCount(), 0);
    EXPECT_TRUE(reader.LoadFromMemory(HandMade{.colourMode = 1, .rect = {}}.Assemble())) << "grey, without pixels";
    EXPECT_FALSE(reader.GetNotice());

    HandMade surplus;
    // Adds five channels with the id -3 behind the sound one. The load succeeds and the notice is
    // a mere remark, so callers must look at isError and not just at whether a notice exists.
    surplus.channels.resize(6, {-3, U16(0)});
    EXPECT_TRUE(reader.LoadFromMemory(surplus.Assemble()));
    ASSERT_TRUE(reader.GetNotice());
    EXPECT_FALSE(reader.GetNotice()->isError);
}

#ifdef _WIN32
TEST(ReadPSD, NamesTheFileInItsNotices)
{
    const TempFolder folder;
    // The Cyrillic letter checks that the path stays wide all the way into the notice.
    const std::wstring path = folder.Write(L"\u0416.psd", AsText(HandMade{.blendSignature = "nope"}.Assemble()));

    ReadPSD reader;
    EXPECT_FALSE(reader.LoadFromFile(path));
    ASSERT_TRUE(reader.GetNotice());
    EXPECT_EQ(reader.GetNotice()->text, L"Invalid BlendModeSig encountered in skin: " + path + L"\n\n. Load Aborted.");
    EXPECT_FALSE(reader.LoadFromFile(path + L".missing"));
    // The notice of the failed load before must be gone, and a missing file brings none of its
    // own.
    EXPECT_FALSE(reader.GetNotice());
}
#endif

} // namespace
} // namespace ovra
