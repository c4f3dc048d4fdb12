/*
 * Checks the document parser and the writer against each other and against ImageMagick as an
 * independent judge. Sound files go through the external tool in both directions and must keep
 * every pixel. Documents put together with HandMade then cover what neither of them produces:
 * foreign blocks, uneven rows and faults. Every failure is expected as an error code together with
 * an empty list of layers.
 */
#include "HandMade.h"
#include "Skin/Document/PSDParser.h"
#include "Skin/Document/PSDWriter.h"
#include "Support/HostTools.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>

namespace ovra {
namespace {

using namespace std::string_literals;
using namespace test;
using testing::ElementsAre;

// Noise between runs, both longer than one run-length header can announce.
std::vector<Pixel> Picture(int count)
{
    // The count is the seed, so equal sizes give equal pictures and each run repeats the last.
    std::mt19937 random(count);
    std::vector<Pixel> pixels(count, MakePixel(10, 20, 30, 40));
    for (int i = 0; i < count; ++i)
    {
        // Pixels 0 to 149 are noise, 150 to 299 flat, and so on. The lowest alpha bit is set so
        // that no noise pixel is fully transparent.
        if (i / 150 % 2 == 0)
            pixels[i] = random() | MakePixel(0, 0, 0, 1);
    }
    return pixels;
}

// Views the pixels' own memory, so the vector has to outlive the result.
std::string_view AsText(const std::vector<Pixel>& pixels)
{
    return {reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Pixel)};
}

TEST(PSDParser, ReadsWhatImageMagickWritesPixelForPixel)
{
    const TempFolder folder;
    const std::vector<Pixel> lower = Picture(320 * 5);
    const std::vector<Pixel> upper = Picture(7 * 3);
    // A pixel is 0xAARRGGBB, which lies in memory as blue, green, red, alpha on a little-endian
    // machine; the prefix tells the tool so.
    const std::string lowerFile = "bgra:" + HostPath(folder.Write("lower", AsText(lower)));
    const std::string upperFile = "bgra:" + HostPath(folder.Write("upper", AsText(upper)));

    for (const char* compression : {"None", "RLE"})
    {
        SCOPED_TRACE(compression);
        // clang-format off
        RunTool({"convert", "-depth", 8, "-size", "320x5", lowerFile, // the flattened picture
                 "(", lowerFile, "-set", "label", "ground", ")",
                 "(", "-size", "7x3", upperFile, "-set", "label", "play fs(9)", "-repage", "+316-1", ")",
                 "-compress", compression, folder / "skin.psd"});
        // clang-format on

        const PSDParseResult parsed = ParsePSD(AsBytes(ReadBytes(folder / "skin.psd")));
        ASSERT_EQ(parsed.error, PSDError::None);
        EXPECT_EQ(parsed.document.width, 320);
        EXPECT_EQ(parsed.document.height, 5);
        const auto& layers = parsed.document.layers;
        // The first picture handed to the tool is the flattened one and does not count as a layer.
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0].pixels, lower);
        EXPECT_EQ(layers[1].name, L"play fs(9)");
        // The offset +316-1 with a size of 7 by 3 ends at 323 and 2. The layer sticks out of the
        // canvas at the top and the right, and its pixels must still arrive whole.
        EXPECT_EQ(layers[1].rect, (GUIRect{316, -1, 323, 2}));
        EXPECT_EQ(layers[1].pixels, upper);
    }
}

TEST(PSDWriter, WritesWhatImageMagickAndTheParserRead)
{
    const std::vector<Pixel> pixels = Picture(320 * 3);
    // 255 characters are the most that a one-byte length can state, and the last one lies outside
    // Latin-1, so the name survives only in its Unicode form.
    const std::wstring longName = std::wstring(254, L'x') + L"\u266B";
    PSDWriter writer{300, 10};
    writer.AddLayer(L"ground", {-5, 2, 315, 5}, pixels);
    writer.BeginGroup();
    // The reference is used again after EndGroup has added another layer, so the writer must not
    // move its layers.
    PSDLayerInfo& dot = writer.AddFilledLayer(longName, {1, 1, 2, 2}, MakePixel(1, 2, 3));
    writer.EndGroup(L"group");
    dot.opacity = 77;
    dot.visible = false;
    dot.blendKey = {'m', 'u', 'l', ' '};

    for (const PSDCompression compression : {PSDCompression::Raw, PSDCompression::RunLength})
    {
        const TempFolder folder;
        const Bytes bytes = writer.Write(compression);
        const std::string file = HostPath(folder.Write("skin.psd", ovra::AsText(bytes)));
        // Index 0 is the flattened picture, so 1 is the lowest layer. Comparing inside EXPECT_TRUE
        // keeps the raw pixels out of the failure message.
        EXPECT_TRUE(RunTool({"convert", file + "[1]", "-depth", 8, "bgra:-"}) == AsText(pixels));

        const std::vector<PSDLayerInfo> layers = ParsePSD(bytes).document.layers;
        // From the bottom: the ground, the divider from BeginGroup, the dot, and the folder that
        // EndGroup names.
        ASSERT_EQ(layers.size(), 4u);
        EXPECT_EQ(layers[0].pixels, pixels);
        EXPECT_EQ(layers[1].kind, PSDLayerKind::Divider);
        EXPECT_EQ(layers[2].name, longName);
        EXPECT_EQ(std::tie(layers[2].opacity, layers[2].visible, layers[2].blendKey),
                  std::tie(dot.opacity, dot.visible, dot.blendKey));
        EXPECT_EQ(layers[3].kind, PSDLayerKind::Folder);
    }
}

TEST(PSDParser, FindsItsWayPastMasksAndForeignBlocks)
{
    // The count of -1 still means one layer, as the format uses the sign for something else. The
    // channels come as mask, blue, red, green and have to be sorted by id. Of the blocks, lyid
    // must be skipped by its length, the text after the one Unicode character ignored, and the two
    // spare bytes at the end tolerated.
    const HandMade document{
        .resources = Section("8BIM resources"),
        .layerCount = -1,
        .channels = {{-2, U16(1) + U16(2) + "\xF0\x7F"},
                     {2, U16(0) + "\x31\x32"},
                     {0, U16(0) + "\x11\x12"},
                     {1, U16(0) + "\x21\x22"}},
        .mask = Section(std::string(36, '\1')),
        .blendingRanges = Section(std::string(40, '\xFF')),
        .name = "\1a\0\0"s,
        .blocks = "8BIMlyid" + Section(U32(7)) + "8BIMluni" + Section(U32(1) + U16(0x416) + "padded") + "8BIMlsct" +
                  Section(U32(2) + "8BIMpass") + U16(0),
    };
    const std::vector<PSDLayerInfo> layers = ParsePSD(document.Assemble()).document.layers;

    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].name, L"\u0416");
    EXPECT_EQ(layers[0].kind, PSDLayerKind::Folder);
    // Red 11, green 21 and blue 31 make up the first pixel; the mask must leave no trace in it.
    EXPECT_THAT(layers[0].pixels, ElementsAre(0xFF112131, 0xFF122232)) << "without transparency, a layer is opaque";
}

TEST(PSDParser, TakesAGroupFromEitherKindOfDivider)
{
    for (const char* key : {"lsct", "lsdk"})
    {
        // The number in the block decides the kind: 3 marks the divider and 1 a folder, under
        // either key.
        const HandMade divider{.blocks = "8BIM"s + key + Section(U32(3))};
        const HandMade folder{.blocks = "8BIM"s + key + Section(U32(1) + U32(0))};
        EXPECT_EQ(ParsePSD(divider.Assemble()).document.layers.at(0).kind, PSDLayerKind::Divider) << key;
        EXPECT_EQ(ParsePSD(folder.Assemble()).document.layers.at(0).kind, PSDLayerKind::Folder) << key;
    }
}

TEST(PSDParser, KeepsTheShortNameWhenTheUnicodeOneIsTooLong)
{
    // All 600 bytes for the 300 characters are present, so it is the length itself that is turned
    // down, not a block cut short. The short name states three bytes but ends at the zero.
    const HandMade document{.name = "\3\xE9\0c"s, .blocks = "8BIMluni" + Section(U32(300) + std::string(600, 'x'))};
    EXPECT_EQ(ParsePSD(document.Assemble()).document.layers.at(0).name, L"\u00E9");
}

TEST(PSDParser, CutsAndFillsUnevenRunLengthRows)
{
    // The header 80 does nothing, and F0 repeats the 9 for 257 - 240 = 17 pixels, of which three
    // fit. 00 copies one byte and leaves two pixels at zero. 7F announces 128 bytes where two are
    // left, so the last pixel is zero again.
    const std::string rows[] = {"\x80\xF0\x09", "\x00\x05"s, "\x7F\x06\x07"};
    const HandMade document{.rect = {0, 0, 3, 3},
                            .channels = {{2, U16(1) + U16(3) + U16(2) + U16(3) + rows[0] + rows[1] + rows[2]},
                                         {-1, U16(1) + U16(0) + U16(0) + U16(0)}}};
    EXPECT_THAT(ParsePSD(document.Assemble()).document.layers.at(0).pixels, ElementsAre(9, 9, 9, 5, 0, 0, 6, 7, 0));
}

TEST(PSDParser, RefusesDamagedDocuments)
{
    using enum PSDError;
    const struct
    {
        const char* what;
        PSDError expected;
        // Most rows spoil a single field. The overflowing rectangle is 4294967294 wide, too much
        // for an int. The five layers of 4096 by 4096 come to 83886080 pixels and are refused for
        // their sum, as each side is below the 8193 refused above.
        HandMade document;
    } cases[] = {
        {"the sound one", None, {}},
        {"signature", NotADocument, {.signature = "8BPX"}},
        {"no width", NotADocument, {.width = 0}},
        {"32 bits", NotADocument, {.depth = 32}},
        {"one bit", Depth, {.depth = 1}},
        {"colour table", ColourTable, {.colourTable = Section("rgb")}},
        {"negative colour table", Damaged, {.colourTable = U32(-1)}},
        {"negative resources", Damaged, {.resources = U32(-8)}},
        {"wide canvas", TooLarge, {.width = 8193}},
        {"wide layer", TooLarge, {.rect = {0, 0, 8193, 1}}},
        {"width that overflows", TooLarge, {.rect = {-0x7FFFFFFF, 0, 0x7FFFFFFF, 1}}},
        {"too many pixels", TooLarge, {.layerCount = 5, .copies = 5, .rect = {0, 0, 4096, 4096}}},
        {"negative width", Damaged, {.rect = {2, 0, 0, 1}}},
        {"no layers", NoLayers, {.layerCount = 0}},
        {"missing records", Damaged, {.layerCount = 32767}},
        {"blend signature", BlendSignature, {.blendSignature = "8BIX"}},
        {"mask past its record", Damaged, {.mask = U32(9)}},
        {"negative blending ranges", Damaged, {.blendingRanges = U32(-4)}},
        {"name past its record", Damaged, {.name = "\7abc"}},
        {"negative block", Damaged, {.blocks = "8BIMlyid" + U32(-12)}},
        {"missing channels", Damaged, {.layerCount = 2, .copies = 2}},
        {"short raw row", Damaged, {.channels = {{0, U16(0) + "\x11"}}}},
        {"missing row lengths", Damaged, {.channels = {{0, U16(1)}}}},
        {"packed row past its channel", Damaged, {.channels = {{0, U16(1) + U16(9) + "\xFF\x11"}}}},
        {"zip", Compression, {.channels = {{0, U16(2) + "zip"}}}},
    };
    for (const auto& test : cases)
    {
        const PSDParseResult parsed = ParsePSD(test.document.Assemble());
        EXPECT_EQ(parsed.error, test.expected) << test.what;
        // A refused document must not hand out the layers that were read before the fault.
        EXPECT_EQ(parsed.document.layers.size(), test.expected == None ? 1u : 0u) << test.what;
    }
}

TEST(PSDParser, RefusesADocumentThatEndsAnywhereEarly)
{
    const Bytes whole = HandMade{}.Assemble();
    // Tries each length from 0 up to one byte short of the whole. The pixels come last in the
    // file, so the final cut takes away a single pixel byte.
    for (auto end = whole.begin(); end != whole.end(); ++end)
        EXPECT_NE(ParsePSD(Bytes(whole.begin(), end)).error, PSDError::None) << end - whole.begin() << " bytes";
}

} // namespace
} // namespace ovra
