/*
 * Parses a skin document and gives each animation folder the list of its frames. Any parse error
 * yields nothing. In the layer list a group's divider comes before its members and its folder
 * after them, so one pass upwards meets the start of a group before its end.
 */
#include "Prism/Engine/ReadPSD.h"

#include "Prism/Engine/LayerOptions.h"

#include <utility>

namespace ovra::v4 {
namespace {

PSDAnimationInfo DescribeAnimation(std::wstring_view name, int folder, int divider)
{
    PSDAnimationInfo animation;
    animation.type = ParseIntOption(L"animtype", name).value_or(0);
    animation.reverse = ParseIntOption(L"direction", name) == 1;
    // Frames are layer indices from the top down: a folder at 6 with its divider at 2 gets 5, 4,
    // 3. In reverse it starts on the last of them, position 2; an empty group starts at 0.
    for (int member = folder - 1; member > divider; --member)
        animation.frames.push_back(member);
    if (animation.reverse)
        animation.startFrame = std::max(static_cast<int>(animation.frames.size()) - 1, 0);
    return animation;
}

// A group that holds another has no members.
void ResolveAnimations(std::vector<PSDLayerInfo>& layers)
{
    std::optional<int> divider;
    for (int index = 0; index < std::ssize(layers); ++index)
    {
        PSDLayerInfo& layer = layers[index];
        if (layer.kind == PSDLayerKind::Divider)
            divider = index;
        if (layer.kind != PSDLayerKind::Folder)
            continue;
        // Without a divider the folder's own index stands in, which leaves the loop over the
        // members nothing to take.
        if (MatchKeyword(layer.name, L"animation"))
            layer.animation = DescribeAnimation(layer.name, index, divider.value_or(index));
        // Each divider serves one folder. With dividers at 0 and 1 and folders at 4 and 6, the
        // folder at 4 uses up divider 1, and the one at 6 finds none.
        divider.reset();
    }
}

} // namespace

std::optional<PSDDocument> ReadPSD(ByteView bytes)
{
    PSDParseResult parsed = ParsePSD(bytes);
    if (parsed.error != PSDError::None)
        return std::nullopt;
    ResolveAnimations(parsed.document.layers);
    return std::move(parsed.document);
}

} // namespace ovra::v4
