// Takes a layered Photoshop document apart. This is the file format alone; what a skin may contain, what its groups
// mean and what its author is told is decided on top, by ReadPSD.
#pragma once

#include "Base/Bytes.h"
#include "Skin/Document/PSDLayerInfo.h"

namespace ovra {

inline constexpr int kMaxDocumentSide = 8192;                     // of the canvas and of each layer, in pixels
inline constexpr std::size_t kMaxDocumentPixelBytes = 256u << 20; // of all layers together

enum class PSDColourMode : std::uint16_t
{
    Greyscale = 1,
    Indexed = 2,
    Rgb = 3,
    Cmyk = 4,
    Multichannel = 7,
    Duotone = 8,
    Lab = 9,
};

enum class PSDError
{
    None,
    NotADocument,   // the header is refused
    ColourTable,    // indexed and duotone documents carry one
    Depth,          // not eight bits a channel
    TooLarge,       // beyond the limits above
    Damaged,        // a negative size, a length that leaves its section, or an early end
    NoLayers,       // a layer section without any; a flattened document has no such section and is no error
    BlendSignature, // a layer record is not where it should be
    Compression,    // pixels that are neither raw nor run-length encoded
};

struct PSDDocument
{
    int width = 0;
    int height = 0;
    int depth = 0;
    PSDColourMode colourMode{};
    std::vector<PSDLayerInfo> layers; // bottom layer first; their pixels stay transparent unless the mode is RGB
    bool hasSurplusChannels = false;  // a layer has more than transparency, three colours and a mask
};

struct PSDParseResult
{
    PSDError error = PSDError::None;
    PSDDocument document;     // after an error it has no layers, but the header's fields if that was accepted
    std::wstring faultyLayer; // the name of the layer whose pixels could not be read
};

// Masks are passed over, and a layer without a transparency channel is opaque.
PSDParseResult ParsePSD(ByteView bytes);

} // namespace ovra
