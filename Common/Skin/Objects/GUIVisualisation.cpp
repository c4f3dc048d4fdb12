#include "Skin/Objects/GUIVisualisation.h"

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

void GUIVisualisation::ShowPicture()
{
    std::ranges::transform(m_stencil.pixels, m_picture.pixels, m_stencilled.pixels.begin(),
                           [](Pixel stencil, Pixel picture) { return AlphaOf(stencil) != 0 ? picture : 0; });
    Invalidate();
}

} // namespace ovra
