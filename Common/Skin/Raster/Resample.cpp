/*
 * Scales a picture one axis at a time with weights worked out beforehand. LayFootprints says which
 * source pixels each scaled pixel covers and how much of each counts. Resample merges the source
 * rows of one scaled row into a line of float sums, then merges that line's columns. Rounding
 * waits for PixelOf at the very end, so the two steps do not add up their rounding errors.
 */
#include "Skin/Raster/Resample.h"

#include <algorithm>

namespace ovra {
namespace {

// The source pixels of one axis that make up a scaled pixel. The weights add up to 1.
struct Footprint
{
    std::size_t first;
    std::vector<float> weights;
};

struct ColourSum
{
    float red = 0;
    float green = 0;
    float blue = 0;

    void Add(const ColourSum& colour, float weight)
    {
        red += colour.red * weight;
        green += colour.green * weight;
        blue += colour.blue * weight;
    }
};

ColourSum ColourOf(Pixel pixel)
{
    return {static_cast<float>(RedOf(pixel)), static_cast<float>(GreenOf(pixel)), static_cast<float>(BlueOf(pixel))};
}

Pixel PixelOf(const ColourSum& colour)
{
    // Rounds to the nearest value; the cap keeps a sum of 255.5 or more from spilling into the
    // next channel of the pixel.
    const auto round = [](float channel) { return std::min(static_cast<unsigned>(channel + 0.5f), 255u); };
    return MakePixel(round(colour.red), round(colour.green), round(colour.blue));
}

// A footprint is never narrower than one source pixel, which is what turns averaging into interpolation.
std::vector<Footprint> LayFootprints(int sourceLength, int length)
{
    const double step = static_cast<double>(sourceLength) / length;
    const double reach = std::max(step, 1.0) / 2;

    std::vector<Footprint> footprints;
    for (int index = 0; index < length; ++index)
    {
        // From 2 pixels to 4, step and reach are both 0.5. Index 1 has its centre at 0.75 and
        // covers 0.25 to 1.25, so pixels 0 and 1 weigh 0.75 and 0.25.
        const double centre = (index + 0.5) * step;
        const double start = std::max(centre - reach, 0.0);
        const double end = std::min<double>(centre + reach, sourceLength);
        Footprint& footprint = footprints.emplace_back(Footprint{static_cast<std::size_t>(start), {}});
        for (auto edge = static_cast<double>(footprint.first); edge < end; ++edge)
        {
            const double covered = std::min(edge + 1, end) - std::max(edge, start);
            // Dividing by the clipped length, not by twice the reach, keeps the sum at 1 at the
            // picture's borders, which would otherwise darken.
            footprint.weights.push_back(static_cast<float>(covered / (end - start)));
        }
    }
    return footprints;
}

} // namespace

std::vector<Pixel> Resample(std::span<const Pixel> source, int sourceWidth, int width, int height)
{
    const std::vector<Footprint> columns = LayFootprints(sourceWidth, width);
    std::vector<Pixel> scaled;
    scaled.reserve(static_cast<std::size_t>(width) * height);

    std::vector<ColourSum> line; // the source rows of one scaled row, merged
    for (const Footprint& rows : LayFootprints(static_cast<int>(source.size() / sourceWidth), height))
    {
        line.assign(sourceWidth, {});
        const Pixel* pixel = &source[rows.first * sourceWidth];
        for (const float weight : rows.weights)
        {
            // `pixel` is not reset between weights: the line has one sum per source column, so it
            // runs straight on into the next row.
            for (ColourSum& sum : line)
                sum.Add(ColourOf(*pixel++), weight);
        }

        for (const Footprint& column : columns)
        {
            ColourSum sum;
            for (std::size_t index = 0; index < column.weights.size(); ++index)
                sum.Add(line[column.first + index], column.weights[index]);
            scaled.push_back(PixelOf(sum));
        }
    }
    return scaled;
}

} // namespace ovra
