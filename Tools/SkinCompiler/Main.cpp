// Turns a layered SVG drawing into a skin document: skin-compiler DRAWING.svg SKIN.psd
#include "LayeredDrawing.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: skin-compiler DRAWING.svg SKIN.psd\n";
        return 2;
    }

    const std::optional<ovra::PSDWriter> document = ovra::RenderLayeredDrawing(argv[1], std::cerr);
    if (!document)
        return 1;

    std::ofstream file{argv[2], std::ios::binary};
    if (!(file << ovra::AsText(document->Write()) << std::flush))
    {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
