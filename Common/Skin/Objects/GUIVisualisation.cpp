#include "Skin/Objects/GUIVisualisation.h"

#include "Skin/Raster/Measure.h"

#include <utility>

namespace ovra {

void GUIVisualisation::OnResized()
{
    m_stencil = GetLayerPicture().Tiled(GetWidth(), GetHeight());
    m_picture = {m_stencil.width, m_stencil.height, std::vector<Pixel>(m_stencil.pixels.size())};
    m_stencilled = m_picture;
    Invalidate();
}

Pixel GUIVisualisation::GetBaseColour() const
{
    return FindBaseColour(GetLayerPicture());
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
