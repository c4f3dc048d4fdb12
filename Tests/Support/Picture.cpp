/*
 * Takes pictures by running ImageMagick's command-line tools and exchanging PPM data with them.
 * Screenshots and loaded files arrive as the tool's output and are parsed into rows of COLORREF;
 * saving writes a temporary PPM that the tool converts to the format wanted.
 */
#include "Support/Picture.h"

#include "Support/Desktop.h"
#include "Support/HostTools.h"

#include <algorithm>
#include <sstream>

namespace ovra::test {
namespace {

// Pictures travel as PPM: "P6", the width, the height, "255" and one blank, then three bytes a pixel.
Picture FromPpm(const std::string& bytes)
{
    std::istringstream stream{bytes};
    std::string word;
    Picture picture;
    stream >> word >> picture.width >> picture.height >> word;
    // Skips exactly one blank, since the next byte is already a pixel, even if it has the value of
    // a blank.
    stream.ignore();
    for (char rgb[3]; stream.read(rgb, sizeof rgb);)
        picture.pixels.push_back(RGB(rgb[0], rgb[1], rgb[2]));
    return picture;
}

std::string ToPpm(const Picture& picture)
{
    std::ostringstream stream;
    stream << "P6 " << picture.width << ' ' << picture.height << " 255\n";
    // Each component is a BYTE, which the stream writes as one raw character and not as digits.
    for (const COLORREF pixel : picture.pixels)
        stream << GetRValue(pixel) << GetGValue(pixel) << GetBValue(pixel);
    return std::move(stream).str();
}

} // namespace

COLORREF Picture::At(int x, int y) const
{
    // With a width of 10, the pixel at (3, 2) has index 23.
    return x >= 0 && x < width && y >= 0 && y < height ? pixels.at(y * width + x) : CLR_INVALID;
}

int Picture::Count(COLORREF colour, int tolerance) const
{
    return std::ranges::count_if(pixels, [=](COLORREF pixel) {
        return std::abs(GetRValue(pixel) - GetRValue(colour)) <= tolerance &&
               std::abs(GetGValue(pixel) - GetGValue(colour)) <= tolerance &&
               std::abs(GetBValue(pixel) - GetBValue(colour)) <= tolerance;
    });
}

void Picture::Save(const std::filesystem::path& file) const
{
    const TempFolder folder;
    RunTool({"convert", folder.Write("picture.ppm", ToPpm(*this)), file});
}

Picture Screenshot()
{
    return Screenshot(GetDesktopWindow());
}

Picture Screenshot(const RECT& area)
{
    std::ostringstream geometry;
    // The sign is switched on only after the size: left 10, top 20, right 110, bottom 70 gives
    // 100x50+10+20.
    geometry << area.right - area.left << 'x' << area.bottom - area.top << std::showpos << area.left << area.top;
    return FromPpm(RunTool({"import", "-silent", "-window", "root", "-crop", geometry.str(), "-depth", 8, "ppm:-"}));
}

Picture Screenshot(HWND window)
{
    return Screenshot(RectOf(window));
}

Picture LoadPicture(const std::filesystem::path& file)
{
    return FromPpm(RunTool({"convert", HostPath(file) + "[0]", "-strip", "-depth", 8, "ppm:-"}));
}

} // namespace ovra::test
