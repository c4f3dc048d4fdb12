// A document of one layer, assembled field by field, for what the writer never produces: faults, masks, foreign blocks.
#pragma once

#include "Base/Bytes.h"
#include "Skin/Raster/GUIRect.h"

#include <string>

namespace ovra::test {

// Writes the high byte first, so 0x0102 becomes 01 02. Higher bits are dropped, which turns -1
// into FF FF.
inline std::string U16(std::size_t value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string U32(std::size_t value)
{
    return U16(value >> 16) + U16(value);
}

// Puts the length in front of the contents; an empty section is four zero bytes.
inline std::string Section(const std::string& contents)
{
    return U32(contents.size()) + contents;
}

// The defaults make a sound document, and a test overrides just the fields it is about. Designated
// initializers must follow the order of declaration.
struct HandMade
{
    struct Channel
    {
        int id;
        std::string data; // starts with the compression
    };

    std::string signature = "8BPS";
    int width = 4;
    int depth = 8;
    int colourMode = 3;
    std::string colourTable = Section("");
    std::string resources = Section("");
    // What the header claims, independent of how many records are written, so the two can be made
    // to disagree.
    int layerCount = 1;
    int copies = 1; // of the layer's record
    GUIRect rect{0, 0, 2, 1};
    std::vector<Channel> channels{{0, U16(0) + "\x11\x12"}};
    std::string blendSignature = "8BIM";
    std::string mask = Section("");
    std::string blendingRanges = Section("");
    // A length byte and then the characters.
    std::string name = "\3abc";
    std::string blocks;

    Bytes Assemble() const
    {
        std::string record = U32(rect.top) + U32(rect.left) + U32(rect.bottom) + U32(rect.right) + U16(channels.size());
        std::string pixels;
        for (const Channel& channel : channels)
        {
            record += U16(channel.id) + U32(channel.data.size());
            pixels += channel.data;
        }
        record += blendSignature + "norm" + U32(0xFF000000) + Section(mask + blendingRanges + name + blocks);

        std::string layers = U16(layerCount);
        // Only the records are repeated; the pixel data is there once, whatever the number of
        // copies.
        for (int i = 0; i < copies; ++i)
            layers += record;
        const std::string file = signature + U16(1) + U16(0) + U32(0) + U16(3) + U32(4) + U32(width) + U16(depth) +
                                 U16(colourMode) + colourTable + resources + Section(Section(layers + pixels));
        return {file.begin(), file.end()};
    }
};

} // namespace ovra::test
