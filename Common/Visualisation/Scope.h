// The oscilloscope's drawing and its trails, for both visualisation plug-ins. A frame is drawn over the one before:
// a pixel's alpha is its age, which motion blur lowers from frame to frame.
#pragma once

#include "Skin/Raster/Pixel.h"

#include <span>
#include <vector>

namespace ovra {

// Somebody's picture: rows from the top, with no gap between them.
struct Frame
{
    Pixel* pixels;
    int width;
    int height;

    std::span<Pixel> All() const { return {pixels, static_cast<std::size_t>(width) * height}; }
    Pixel* Row(int y) const { return pixels + static_cast<std::size_t>(y) * width; }
};

void ClearFrame(const Frame& frame);

// Ages every pixel: quickly at a blur amount of 0, not at all at 1.
void FadeAlpha(const Frame& frame, float blurAmount);

// Turns age into brightness, for a window that shows no alpha.
void Premultiply(const Frame& frame);

// Spreads the samples over the width, -1 at the top and 1 at the bottom. Neighbours are joined, or left as dots.
void DrawWave(const Frame& frame, std::span<const float> samples, bool joined, Pixel colour);

// Enlarges a frame by a twentieth, so that trails stream outwards. Its memory only ever grows.
class FrameZoomer
{
public:
    // The offsets name the point that comes to the top left corner; a fortieth of the size keeps the centre still.
    void ZoomPreviousFrame(const Frame& frame, float offsetX, float offsetY);

private:
    std::vector<Pixel> m_saved;
    std::vector<int> m_sourceColumns;
};

} // namespace ovra
