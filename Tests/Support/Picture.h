// Pictures of the test desktop, as the compositor shows it, and of image files.
#pragma once

#include "Base/Win32.h"

#include <filesystem>
#include <vector>

namespace ovra::test {

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // rows from the top

    bool operator==(const Picture&) const = default;

    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;

    // The pixels that are within the tolerance of the colour in each of red, green and blue.
    int Count(COLORREF colour, int tolerance = 0) const;

    // In the format that the extension names.
    void Save(const std::filesystem::path& file) const;
};

Picture Screenshot();
Picture Screenshot(const RECT& area);
Picture Screenshot(HWND window); // its rectangle, with whatever covers it or shows through

// The first image of a file as ImageMagick reads it, without its transparency.
Picture LoadPicture(const std::filesystem::path& file);

} // namespace ovra::test
