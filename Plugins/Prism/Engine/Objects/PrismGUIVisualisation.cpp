/*
 * Asks the host for the visualisation component's pixels and shows them through the opaque part of
 * the layer. Update fades the layer with the component's activity, requests the next picture and
 * only then runs the base update. Draw sizes the two buffers that the request fills, so requests
 * made before the first draw have no pixels to fill.
 */
#include "Prism/Engine/Objects/PrismGUIVisualisation.h"

#include "Prism/Framework/HostWords.h"
#include "Skin/Raster/Measure.h"

#include <bit>

namespace ovra::v4 {
namespace {

constexpr ValueAction<int> kIsVisualisationActive{{word::kIsActive.word, {kToComponents.destination, "rozuviruv"}},
                                                  word::kIsActive.value};

} // namespace

void PrismGUIVisualisation::Update(float seconds)
{
    if (GetPicture().IsEmpty())
        return;

    const bool active = m_context.host.Ask(kIsVisualisationActive) > 0;
    // Fading out needs no check for being shown, but a layer that is not shown is left transparent
    // although the component is active.
    if (!active && !IsTransparent())
        SetOpacity(0, Fade::Gradually);
    else if (active && IsShown() && IsTransparent())
        SetOpacity(1, Fade::Gradually);
    RequestPicture();
    PrismGUIObject::Update(seconds);
}

void PrismGUIVisualisation::RequestPicture()
{
    using namespace word::VisData;
    const GUIPicture& layer = GetPicture();
    bool updated = false;
    m_context.host.Send(kGet, Data<RGBQUAD*>{kPixels.key, reinterpret_cast<RGBQUAD*>(m_received.data())},
                        kWidth(int{layer.width}), kHeight(int{layer.height}),
                        kBaseColor(std::bit_cast<RGBQUAD>(FindBaseColour(layer))), kWasUpdated(updated));
    if (!updated)
        return;

    // The mask is all or nothing: a layer pixel of alpha 1 lets the received pixel through whole,
    // and one of alpha 0 gives 0. The loop runs over the received size, so before the first draw
    // it does not touch the masked picture.
    for (std::size_t at = 0; at < m_received.size(); ++at)
        m_masked.pixels[at] = AlphaOf(layer.pixels[at]) != 0 ? m_received[at] : 0;
    Invalidate();
}

void PrismGUIVisualisation::Draw(DIBSurface& surface, const GUIRect& area)
{
    if (const GUIPicture& layer = GetPicture(); m_received.size() != layer.pixels.size())
    {
        // Both buffers take the layer's size together, because the loop in RequestPicture uses one
        // index for both and for the layer.
        m_received.resize(layer.pixels.size());
        m_masked = {layer.width, layer.height, m_received};
    }
    DrawPicture(m_masked, surface, area);
}

} // namespace ovra::v4
