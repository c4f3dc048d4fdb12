/*
 * Turns the bytes of a layered document into a PSDParseResult, going forward through nested
 * sections that start with their length. ParsePSD starts ParseDocument, which checks header,
 * colour table, depth and size before any layer is touched; ParseLayers then reads the records of
 * all layers and only afterwards their pixels. A reader is handed down by value where the callee
 * has a section to itself, and by reference where the caller must go on behind what was read. The
 * first PSDError ends the parse.
 */
#include "Skin/Document/PSDParser.h"

#include "Base/ByteReader.h"
#include "Skin/Document/PSDFormat.h"
#include "Skin/Document/PackBits.h"

#include <algorithm>
#include <cstdlib>

namespace ovra {
namespace {

// The format's own limits.
constexpr int kFormatMaxChannels = 24;
constexpr int kFormatMaxSide = 30000;
constexpr int kFormatMaxColourMode = 9;

// Keeps all arithmetic on a layer's edges far from overflow.
constexpr int kMaxCoordinate = 1 << 20;

// Transparency, three colours and a mask.
constexpr std::size_t kExpectedChannels = 5;

// One entry of a layer's channel list. `length` counts bytes and includes the two-byte compression
// code in front of the channel's data.
struct ChannelRecord
{
    std::int16_t id;
    std::uint32_t length;
};

using ChannelRecords = std::vector<ChannelRecord>;

// Passes a section that starts with its length. Read as unsigned, a negative length is one that cannot fit.
ByteReader ReadSection(ByteReader& reader)
{
    return reader.Section(reader.U32());
}

PSDError ParseHeader(ByteReader& file, PSDDocument& document)
{
    // The chain stops reading at the first mismatch, so the fields below may then come from the
    // wrong place; they go unused, because signatureFits alone refuses the header. The zero byte
    // and the five skipped ones are the six reserved bytes.
    const bool signatureFits = file.U32() == psd::kFileSignature && file.U16() == psd::kVersion && file.U8() == 0;
    file.Skip(5);
    const int channels = file.U16();
    const int height = file.I32();
    const int width = file.I32();
    const int depth = file.U16();
    const int colourMode = file.U16();

    const auto within = [](int value, int most) { return value >= 1 && value <= most; };
    // Depths 1 and 16 pass here although only 8 can be decoded: the header's fields are then kept
    // and ParseDocument can answer with Depth, which lets ReadPSD tell the author about 16-bit
    // channels.
    if (!file.Ok() || !signatureFits || !within(channels, kFormatMaxChannels) || !within(height, kFormatMaxSide) ||
        !within(width, kFormatMaxSide) || (depth != 1 && depth != 8 && depth != 16) ||
        colourMode > kFormatMaxColourMode)
        return PSDError::NotADocument;

    document = {.width = width, .height = height, .depth = depth, .colourMode = static_cast<PSDColourMode>(colourMode)};
    return PSDError::None;
}

std::size_t PixelCount(const GUIRect& rect)
{
    return static_cast<std::size_t>(rect.Width()) * rect.Height();
}

PSDError CheckLayerRect(const GUIRect& rect)
{
    if (rect.right < rect.left || rect.bottom < rect.top)
        return PSDError::Damaged;
    // The edges are bounded before Width and Height are taken, since a left of -2000000000 and a
    // right of 2000000000 would overflow the subtraction. PixelCount relies on the order test
    // above: a negative side would become a huge size_t.
    if (!GUIRect{-kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate}.Contains(rect) ||
        std::max(rect.Width(), rect.Height()) > kMaxDocumentSide)
        return PSDError::TooLarge;
    return PSDError::None;
}

void SetName(PSDLayerInfo& layer, std::wstring_view name)
{
    layer.name = name.substr(0, name.find(L'\0'));
}

void ParseUnicodeName(ByteReader block, PSDLayerInfo& layer)
{
    const std::size_t length = block.U32();
    // Checked before it sizes the string, as the field could ask for four billion units. A longer
    // or incomplete name leaves the eight-bit one from ParseExtraData in place.
    if (length > psd::kMaxNameLength)
        return;

    std::wstring name(length, L'\0');
    for (wchar_t& unit : name)
        unit = block.U16();
    if (block.Ok())
        SetName(layer, name);
}

PSDLayerKind KindOfSection(std::uint32_t type)
{
    if (type == psd::kOpenFolder || type == psd::kClosedFolder)
        return PSDLayerKind::Folder;
    return type == psd::kDivider ? PSDLayerKind::Divider : PSDLayerKind::Picture;
}

bool ParseExtraData(ByteReader extra, PSDLayerInfo& layer)
{
    ReadSection(extra); // the mask's rectangle and flags
    ReadSection(extra); // blending ranges
    const ByteView name = extra.Take(extra.U8());
    SetName(layer, std::wstring(name.begin(), name.end()));
    extra.Skip(psd::NamePadding(name.size()));

    // Tagged blocks follow, and perhaps padding.
    constexpr std::size_t kBlockHeaderSize = 12;
    // A block's header is signature, key and length, four bytes each. Too few bytes or another
    // signature is taken for padding and ends the walk without an error.
    while (extra.Ok() && extra.Holds(kBlockHeaderSize) && extra.U32() == psd::kBlockSignature)
    {
        const std::uint32_t key = extra.U32();
        ByteReader block = ReadSection(extra);
        if (key == psd::kUnicodeNameKey)
            ParseUnicodeName(block, layer);
        else if (key == psd::kSectionKey || key == psd::kNestedSectionKey)
            layer.kind = KindOfSection(block.U32());
    }
    return extra.Ok();
}

PSDError ParseLayerRecord(ByteReader& reader, PSDLayerInfo& layer, ChannelRecords& channels)
{
    for (int* edge : {&layer.rect.top, &layer.rect.left, &layer.rect.bottom, &layer.rect.right})
        *edge = reader.I32();
    // Braces evaluate from left to right, so the id is read before the length; function arguments
    // would not promise that. Ok ends the loop once the data has run out, whatever the count
    // claims.
    for (int count = reader.U16(); count > 0 && reader.Ok(); --count)
        channels.push_back({reader.I16(), reader.U32()});
    if (reader.U32() != psd::kBlockSignature)
        return reader.Ok() ? PSDError::BlendSignature : PSDError::Damaged;

    std::ranges::copy(reader.Text(layer.blendKey.size()), layer.blendKey.begin());
    layer.opacity = reader.U8();
    reader.Skip(1); // clipping
    layer.visible = (reader.U8() & psd::kHiddenFlag) == 0;
    reader.Skip(1);
    return ParseExtraData(ReadSection(reader), layer) ? CheckLayerRect(layer.rect) : PSDError::Damaged;
}

// Replaces the byte at `shift` in each of the layer's pixels.
PSDError DecodeChannel(ByteReader data, int shift, PSDLayerInfo& layer)
{
    const auto compression = static_cast<PSDCompression>(data.U16());
    const bool packed = compression == PSDCompression::RunLength;
    if (!packed && compression != PSDCompression::Raw)
        return PSDError::Compression;

    const std::size_t width = layer.rect.Width();
    ByteReader packedLengths = data.Section(packed ? layer.rect.Height() * sizeof(std::uint16_t) : 0);
    Bytes unpacked(packed ? width : 0);
    // With a width of 0 this loop could not advance, but ParsePixels decodes only layers that have
    // pixels.
    for (std::size_t start = 0; start < layer.pixels.size(); start += width)
    {
        ByteView row = data.Take(packed ? packedLengths.U16() : width);
        if (!data.Ok())
            return PSDError::Damaged;
        if (packed)
        {
            UnpackRow(row, unpacked);
            row = unpacked;
        }
        Pixel* pixels = &layer.pixels[start];
        // One byte of the pixel changes: with shift 16, 0xFF000000 and a row byte of 0x80 give
        // 0xFF800000. The channels can therefore arrive in any order.
        for (std::size_t x = 0; x < width; ++x)
            pixels[x] = (pixels[x] & ~(Pixel{0xFF} << shift)) | Pixel{row[x]} << shift;
    }
    return PSDError::None;
}

PSDError ParsePixels(ByteReader& reader, const ChannelRecords& channels, bool isRgb, PSDLayerInfo& layer)
{
    // The starting value stands for channels that never come: opaque black in RGB, so a layer
    // without transparency is opaque, and fully transparent in the other modes, whose channels are
    // not decoded.
    layer.pixels.assign(PixelCount(layer.rect), isRgb ? kAlphaMask : 0);

    // A channel that is repeated could make a small file decode the largest layer thousands of times.
    std::vector<psd::Channel> wanted;
    if (isRgb && !layer.pixels.empty())
        wanted.assign(std::begin(psd::kLayerChannels), std::end(psd::kLayerChannels));

    for (const ChannelRecord& record : channels)
    {
        // The section is taken before the channel is looked up, so masks, repeats and unwanted
        // channels still move the reader on to the next one.
        const ByteReader data = reader.Section(record.length);
        if (!data.Ok())
            return PSDError::Damaged;

        const auto channel = std::ranges::find(wanted, record.id, &psd::Channel::id);
        if (channel == wanted.end())
            continue;
        if (const PSDError error = DecodeChannel(data, channel->shift, layer); error != PSDError::None)
            return error;
        wanted.erase(channel);
    }
    return PSDError::None;
}

// The records of all layers come first, then their channels in the same order.
PSDError ParseLayers(ByteReader reader, PSDParseResult& result)
{
    // A negative count only says something about the flattened picture's transparency.
    const std::size_t count = std::abs(reader.I16());
    if (count == 0)
        return PSDError::NoLayers;

    PSDDocument& document = result.document;
    std::vector<ChannelRecords> channels;
    std::size_t pixelBytes = 0;
    while (document.layers.size() < count)
    {
        PSDLayerInfo& layer = document.layers.emplace_back();
        if (const PSDError error = ParseLayerRecord(reader, layer, channels.emplace_back()); error != PSDError::None)
            return error;
        pixelBytes += PixelCount(layer.rect) * sizeof(Pixel);
        // Tested while only records have been read, so the total is known to fit before
        // ParsePixels allocates anything. CheckLayerRect limits each addition to 8192 x 8192
        // pixels, which keeps the sum from wrapping between tests.
        if (pixelBytes > kMaxDocumentPixelBytes)
            return PSDError::TooLarge;
        document.hasSurplusChannels |= channels.back().size() > kExpectedChannels;
    }

    for (std::size_t i = 0; i < count; ++i)
    {
        PSDLayerInfo& layer = document.layers[i];
        const PSDError error = ParsePixels(reader, channels[i], document.colourMode == PSDColourMode::Rgb, layer);
        if (error != PSDError::None)
        {
            // Copied, because ParsePSD clears the layers after an error.
            result.faultyLayer = layer.name;
            return error;
        }
    }
    return PSDError::None;
}

PSDError ParseDocument(ByteReader file, PSDParseResult& result)
{
    const PSDDocument& document = result.document;
    if (const PSDError error = ParseHeader(file, result.document); error != PSDError::None)
        return error;
    if (!ReadSection(file).AtEnd())
        return PSDError::ColourTable;
    if (document.depth != psd::kDepth)
        return PSDError::Depth;
    if (std::max(document.width, document.height) > kMaxDocumentSide)
        return PSDError::TooLarge;

    ReadSection(file); // image resources
    ByteReader layersAndMasks = ReadSection(file);
    if (!file.Ok())
        return PSDError::Damaged;
    // A flattened document ends here as a success with no layers, unlike a section whose count is
    // 0, which ParseLayers reports as NoLayers.
    if (layersAndMasks.AtEnd())
        return PSDError::None;

    const ByteReader layers = ReadSection(layersAndMasks);
    return layers.Ok() ? ParseLayers(layers, result) : PSDError::Damaged;
}

} // namespace

PSDParseResult ParsePSD(ByteView bytes)
{
    PSDParseResult result;
    result.error = ParseDocument({bytes, ByteOrder::BigEndian}, result);
    if (result.error != PSDError::None)
        result.document.layers.clear();
    return result;
}

} // namespace ovra
