#include "Skin/Objects/GUIVisualisation.h"

#include "Skin/Raster/Measure.h"

#include <algorithm>

namespace ovra {

void GUIVisualisation::OnResized()
{
    const GUIPicture layer = GetLayerPicture().Tiled(GetWidth(), GetHeight());
    m_stencil.resize(layer.pixels.size());
    std::ranges::transform(layer.pixels, m_stencil.begin(), [](Pixel pixel) { return AlphaOf(pixel) != 0 ? ~0u : 0u; });
    m_picture = {layer.width, layer.height, std::vector<Pixel>(layer.pixels.size())};
    m_stencilled = m_picture;
    Invalidate();
}

Pixel GUIVisualisation::GetBaseColour() const
{
    return FindBaseColour(GetLayerPicture());
}

// Silence is drawn anew in every frame too, and must not keep the whole window repainting. So the picture is first
// only compared with the one shown, without branches or an early way out, so that many pixels are compared at a time.
void GUIVisualisation::ShowPicture()
{
    const auto shown = [this](std::size_t index) {
        const Pixel drawn = m_picture.pixels[index];
        return drawn & m_stencil[index] & (AlphaOf(drawn) != 0 ? ~0u : 0u);
    };
    Pixel difference = 0;
    for (std::size_t index = 0; index < m_picture.pixels.size(); ++index)
        difference |= shown(index) ^ m_stencilled.pixels[index];
    if (difference == 0)
        return;

    for (std::size_t index = 0; index < m_picture.pixels.size(); ++index)
        m_stencilled.pixels[index] = shown(index);
    Invalidate();
}

} // namespace ovra
