/*
 * Loads a document as a skin: ParsePSD takes the bytes apart, FindObjection words what the author
 * can mend, and ResolveAnimations links the frames of animation groups to their folders. Load runs
 * these in that order. The notice it stores is separate from its return value: a failure can come
 * without one, and a success can carry one. Frames and folders refer to each other by index, so
 * the layer list must keep its order once they are linked.
 */
#include "Skin/Document/ReadPSD.h"

#include "Skin/Document/LayerName.h"

#include <algorithm>

namespace ovra {
namespace {

PSDNotice ColourModeNotice(PSDColourMode mode)
{
    static constexpr std::pair<PSDColourMode, const wchar_t*> kModeNames[] = {
        {PSDColourMode::Greyscale, L"Greyscale"},
        {PSDColourMode::Indexed, L"Indexed"},
        {PSDColourMode::Multichannel, L"Multichannel"},
        {PSDColourMode::Duotone, L"Duotone"},
        {PSDColourMode::Lab, L"Lab"},
    };
    // This text remains for modes missing from the table, such as 0, which the parser lets
    // through.
    PSDNotice notice{L"Unknown Color Mode. Please use RGB.", L"Invalid Color Mode"};
    for (const auto& [known, name] : kModeNames)
    {
        if (known == mode)
            notice.text = std::wstring{name} + L" Color Mode is not support. Please use RGB.";
    }
    return notice;
}

PSDNotice BlendSignatureNotice(const std::wstring& path)
{
    const std::wstring where = path.empty() ? L"" : L" in skin: " + path + L"\n\n";
    return {L"Invalid BlendModeSig encountered" + where + L". Load Aborted.", L"Invalid BlendModeSig"};
}

PSDNotice NoLayersNotice(const std::wstring& path)
{
    const std::wstring advice = L"You'll need to create at least 1 layer in order for Ovra to draw your skin.";
    return {path.empty() ? L"No layers were found!\n\n" + advice
                         : advice + L"\n\nNo layers were found for the skin: \n" + path,
            L"No layers found"};
}

PSDNotice MaskNotice(const std::wstring& path, const std::wstring& layer)
{
    const std::wstring where = path.empty() ? L"" : L"Mask found in skin: \n" + path + L"\n\n";
    return {L"Masks are currently not supported. Please apply the Mask to the layer and try again.\n\n" + where +
                L"Mask found on layer: " + layer,
            L"Masks not supported"};
}

// Why a skin cannot be made of the document, where that is something its author can mend. `path` may be empty.
std::optional<PSDNotice> FindObjection(const PSDParseResult& parsed, const std::wstring& path)
{
    const PSDDocument& document = parsed.document;
    // These two fail without a notice. Past them the header was accepted, so its fields can be
    // judged even if the parse failed later.
    if (parsed.error == PSDError::NotADocument || parsed.error == PSDError::ColourTable)
        return std::nullopt;

    if (document.colourMode == PSDColourMode::Cmyk)
        return PSDNotice{L"CMYK Color mode not support, please use RGB Color mode.", L"CMYK Color mode unsupported"};
    if (document.depth == 16)
        return PSDNotice{L"16 Bit Channels not supported, please use 8 Bit instead.", L"16 Bit Channels unsupported"};
    if (parsed.error == PSDError::NoLayers)
        return NoLayersNotice(path);
    if (parsed.error == PSDError::BlendSignature)
        return BlendSignatureNotice(path);
    if (parsed.error == PSDError::Compression)
        return MaskNotice(path, parsed.faultyLayer);

    const auto hasPixels = [](const PSDLayerInfo& layer) { return !layer.pixels.empty(); };
    // A document whose layers are all blank passes whatever its mode. After an error the list is
    // empty, so no notice arises here then.
    if (document.colourMode != PSDColourMode::Rgb && std::ranges::any_of(document.layers, hasPixels))
        return ColourModeNotice(document.colourMode);
    return std::nullopt;
}

// `members` are in document order, the bottom one first.
void MakeAnimation(std::vector<PSDLayerInfo>& layers, int folder, const std::vector<int>& members)
{
    const std::wstring& name = layers[folder].name;
    PSDAnimationInfo& animation = layers[folder].animation;
    animation.type = GetKeywordInt(name, L"animtype").value_or(0);
    // An absent value compares unequal to 1, so `reverse` is then false.
    animation.reverse = GetKeywordInt(name, L"direction") == 1;
    animation.frames.assign(members.rbegin(), members.rend());

    const int frameCount = static_cast<int>(members.size());
    // Three frames in reverse start at 2; an empty group starts at 0 rather than -1.
    animation.startFrame = animation.reverse ? std::max(frameCount - 1, 0) : 0;
    for (int frame = 0; frame < frameCount; ++frame)
    {
        PSDLayerInfo& member = layers[animation.frames[frame]];
        member.owningGroup = folder;
        // Overrides the default above. If several members carry the word, the last match wins,
        // which is the one lowest in the document.
        if (HasKeyword(member.name, L"startframe"))
            animation.startFrame = frame;
    }
}

// Only the pictures directly in a group are its members; a group inside it keeps its own.
void ResolveAnimations(std::vector<PSDLayerInfo>& layers)
{
    // A stack with one member list for each group still open. With divider 0, picture 1, divider
    // 2, picture 3, folder 4 and folder 5, folder 4 gets {3} and folder 5 gets {1}.
    std::vector<std::vector<int>> openGroups;
    for (int index = 0; index < std::ssize(layers); ++index)
    {
        const PSDLayerInfo& layer = layers[index];
        if (layer.kind == PSDLayerKind::Divider)
            openGroups.emplace_back();
        // Pictures outside any group and a folder without its divider stop here, because back()
        // and pop_back() need an open group.
        if (openGroups.empty())
            continue;

        if (layer.kind == PSDLayerKind::Picture)
        {
            openGroups.back().push_back(index);
        }
        else if (layer.kind == PSDLayerKind::Folder)
        {
            if (HasKeyword(layer.name, L"animation"))
                MakeAnimation(layers, index, openGroups.back());
            openGroups.pop_back();
        }
    }
}

} // namespace

bool ReadPSD::LoadFromMemory(ByteView bytes)
{
    return Load(bytes, {});
}

const PSDLayerInfo* ReadPSD::GetLayer(int index) const
{
    return index >= 0 && index < GetLayerCount() ? &m_document.layers[index] : nullptr;
}

bool ReadPSD::Load(ByteView bytes, const std::wstring& path)
{
    PSDParseResult parsed = ParsePSD(bytes);
    // Assigned on every load, so an earlier notice does not linger. FindObjection looks at the
    // layers and must run before they are moved away.
    m_notice = FindObjection(parsed, path);
    if (m_notice || parsed.error != PSDError::None)
        return false;

    // Reached only on success, so a failed load leaves the earlier document in place.
    m_document = std::move(parsed.document);
    ResolveAnimations(m_document.layers);
    if (m_document.hasSurplusChannels)
        m_notice = PSDNotice{.text = L"Channel Num is > 4!", .caption = L"Uh oh!", .isError = false};
    return true;
}

} // namespace ovra
