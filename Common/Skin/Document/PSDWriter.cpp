/*
 * Collects layers from the bottom up and encodes them, together with a flattened preview, as one
 * RGB document. Write works from the inside out: a section's length precedes its content, so each
 * nested part is first built in an Output of its own and then appended to the one around it.
 * EncodeLayer splits a layer into its record and its channel data, EncodeChannels serves layers
 * and preview alike, and Flatten blends the visible layers for the preview.
 */
#include "Skin/Document/PSDWriter.h"

#include "Base/ByteWriter.h"
#include "Skin/Document/PSDParser.h"
#include "Skin/Document/PackBits.h"
#include "Skin/Raster/Blend.h"

namespace ovra {
namespace {

// Big-endian fields, and the two ways in which the format nests them.
struct Output : ByteWriter
{
    Output() : ByteWriter(ByteOrder::BigEndian) {}

    std::size_t Size() const { return GetBytes().size(); }

    // Its length, then the section, padded to a multiple of `alignment`.
    void Section(const Output& section, std::size_t alignment = 1)
    {
        // Fourteen bytes aligned to four need (4 - 2) % 4 = 2 more; for sixteen the outer
        // remainder turns 4 into 0. The length written counts the padding, so a reader that skips
        // by it lands on the next block.
        const std::size_t padding = (alignment - section.Size() % alignment) % alignment;
        U32(section.Size() + padding);
        Append(section.GetBytes());
        Zeros(padding);
    }

    void Block(std::uint32_t key, const Output& block)
    {
        U32(psd::kBlockSignature);
        U32(key);
        Section(block, 4);
    }
};

// The compression, the packed lengths of all rows if there are any, then the rows channel by channel.
Output EncodeChannels(std::span<const Pixel> pixels, std::size_t width, std::initializer_list<psd::Channel> channels,
                      PSDCompression compression)
{
    Output output;
    // Row lengths go straight to `output` while the packed rows wait here, because the lengths for
    // all channels passed in must precede the first row.
    Bytes rows;
    output.U16(static_cast<std::uint16_t>(compression));
    Bytes row(width);
    for (const psd::Channel& channel : channels)
    {
        for (std::size_t start = 0; start < pixels.size(); start += width)
        {
            std::ranges::transform(pixels.subspan(start, width), row.begin(),
                                   [&](Pixel pixel) { return static_cast<std::uint8_t>(pixel >> channel.shift); });
            if (compression == PSDCompression::Raw)
            {
                rows.insert(rows.end(), row.begin(), row.end());
                continue;
            }
            const std::size_t before = rows.size();
            PackRow(row, rows);
            output.U16(rows.size() - before);
        }
    }
    output.Append(rows);
    return output;
}

Output EncodeExtraData(const PSDLayerInfo& layer)
{
    Output extra;
    extra.U32(0); // no mask
    extra.U32(0); // no blending ranges

    const std::wstring_view name = std::wstring_view{layer.name}.substr(0, psd::kMaxNameLength);
    Output unicodeName;
    extra.U8(name.size());
    unicodeName.U32(name.size());
    for (const wchar_t c : name)
    {
        // The eight-bit name is a fallback: a character above 0xFF becomes '?' in it, while the
        // Unicode block keeps the exact unit and replaces this name when ParsePSD reads both.
        extra.U8(c <= 0xFF ? c : L'?');
        unicodeName.U16(c);
    }
    extra.Zeros(psd::NamePadding(name.size()));
    extra.Block(psd::kUnicodeNameKey, unicodeName);

    if (layer.kind != PSDLayerKind::Picture)
    {
        Output section;
        section.U32(layer.kind == PSDLayerKind::Divider ? psd::kDivider : psd::kOpenFolder);
        extra.Block(psd::kSectionKey, section);
    }
    return extra;
}

// The records of all layers come before the channels of any, so the two are gathered apart.
void EncodeLayer(const PSDLayerInfo& layer, PSDCompression compression, Output& records, Output& channels)
{
    for (const int edge : {layer.rect.top, layer.rect.left, layer.rect.bottom, layer.rect.right})
        records.I32(edge);

    records.U16(std::size(psd::kLayerChannels));
    for (const psd::Channel& channel : psd::kLayerChannels)
    {
        // A layer without pixels yields just the two-byte compression code. It is marked Raw
        // because run-length data would have to begin with a length for each row of the rectangle.
        const Output data = EncodeChannels(layer.pixels, layer.rect.Width(), {channel},
                                           layer.pixels.empty() ? PSDCompression::Raw : compression);
        records.I16(channel.id);
        records.U32(data.Size());
        channels.Append(data.GetBytes());
    }

    records.U32(psd::kBlockSignature);
    records.Text({layer.blendKey.data(), layer.blendKey.size()});
    records.U8(layer.opacity);
    records.U8(0); // not clipped to the layer below
    records.U8(layer.visible ? 0 : psd::kHiddenFlag);
    records.Zeros(1);
    records.Section(EncodeExtraData(layer));
}

} // namespace

// A deque keeps references to its elements valid when more are added at the end, so a caller may
// still change an earlier layer. `pixels` must hold width x height entries, since EncodeChannels
// cuts it into rows of that width.
PSDLayerInfo& PSDWriter::AddLayer(std::wstring name, const GUIRect& rect, std::vector<Pixel> pixels)
{
    return m_layers.emplace_back(PSDLayerInfo{.name = std::move(name), .rect = rect, .pixels = std::move(pixels)});
}

PSDLayerInfo& PSDWriter::AddFilledLayer(std::wstring name, const GUIRect& rect, Pixel colour)
{
    return AddLayer(std::move(name), rect, std::vector<Pixel>(rect.Width() * rect.Height(), colour));
}

// Storage runs from the bottom up, so the divider opens the group and the named folder follows in
// EndGroup; ReadPSD pairs them in that order.
void PSDWriter::BeginGroup()
{
    m_layers.push_back({.name = L"</Layer group>", .kind = PSDLayerKind::Divider});
}

PSDLayerInfo& PSDWriter::EndGroup(std::wstring name)
{
    return m_layers.emplace_back(PSDLayerInfo{.name = std::move(name), .kind = PSDLayerKind::Folder});
}

Bytes PSDWriter::Write(PSDCompression compression) const
{
    const std::initializer_list<psd::Channel> previewChannels{psd::kRed, psd::kGreen, psd::kBlue};

    Output file;
    file.U32(psd::kFileSignature);
    file.U16(psd::kVersion);
    file.Zeros(6);
    file.U16(previewChannels.size());
    file.U32(m_height);
    file.U32(m_width);
    file.U16(psd::kDepth);
    file.U16(static_cast<std::uint16_t>(PSDColourMode::Rgb));
    file.U32(0); // no colour table
    file.U32(0); // no image resources

    Output layerSection;
    // Without layers the section stays empty with length 0, which ParsePSD takes for a flattened
    // document; a written count of 0 would be NoLayers.
    if (!m_layers.empty())
    {
        Output records;
        Output channels;
        records.U16(m_layers.size());
        for (const PSDLayerInfo& layer : m_layers)
            EncodeLayer(layer, compression, records, channels);
        records.Append(channels.GetBytes());
        layerSection.Section(records, 4);
        layerSection.U32(0); // no global mask
    }
    file.Section(layerSection);

    file.Append(EncodeChannels(Flatten(), m_width, previewChannels, compression).GetBytes());
    return file.GetBytes();
}

// The picture that programs which do not read layers show: the visible ones on white.
std::vector<Pixel> PSDWriter::Flatten() const
{
    std::vector<Pixel> picture(m_width * m_height, MakePixel(255, 255, 255));
    for (const PSDLayerInfo& layer : m_layers)
    {
        const GUIRect area = layer.rect.Intersect({0, 0, m_width, m_height});
        if (!layer.visible || area.IsEmpty())
            continue;
        for (int y = area.top; y < area.bottom; ++y)
        {
            // An index into the layer's own rows: for a layer 10 wide at left -2 and top 0, canvas
            // row 1 from column 0 starts at 1 * 10 + 0 + 2 = 12.
            const int first = (y - layer.rect.top) * layer.rect.Width() + area.left - layer.rect.left;
            BlendRow(&picture[y * m_width + area.left], layer.opacity,
                     std::span{layer.pixels}.subspan(first, area.Width()));
        }
    }
    return picture;
}

} // namespace ovra
