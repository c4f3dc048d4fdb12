#include "Skin/Objects/GUIVisualisation.h"

#include <utility>

namespace ovra {

void GUIVisualisation::OnResized()
{
    m_stencil = GetLayerPicture().Tiled(GetWidth(), GetHeight());
    m_picture = {m_stencil.width, m_stencil.height, std::vector<Pixel>(m_stencil.pixels.size())};
    m_stencilled = m_picture;
    Invalidate();
}

// The first of the corners and the centre that is not transparent.
Pixel GUIVisualisation::GetBaseColour() const
{
    const GUIPicture& layer = GetLayerPicture();
    const int right = layer.width - 1;
    const int bottom = layer.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, bottom / 2}})
    {
        if (AlphaOf(layer.At(x, y)) != 0)
            return layer.At(x, y);
    }
    return layer.At(0, 0);
}

// Silence is drawn anew in every frame too, and must not keep the whole window repainting.
void GUIVisualisation::ShowPicture()
{
    Pixel difference = 0;
    for (std::size_t index = 0; index < m_picture.pixels.size(); ++index)
    {
        const Pixel drawn = m_picture.pixels[index];
        const Pixel shown = AlphaOf(m_stencil.pixels[index]) != 0 && AlphaOf(drawn) != 0 ? drawn : 0;
        difference |= shown ^ std::exchange(m_stencilled.pixels[index], shown);
    }
    if (difference != 0)
        Invalidate();
}

} // namespace ovra
