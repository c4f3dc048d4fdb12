// Writes a layered RGB Photoshop document. The default skin is built with it, and so are the documents of the tests.
#pragma once

#include "Base/Bytes.h"
#include "Skin/Document/PSDFormat.h"
#include "Skin/Document/PSDLayerInfo.h"

#include <deque>

namespace ovra {

// Layers are added from the bottom up. Each call returns its layer, whose opacity, visibility and blend key can be set
// until the document is written.
class PSDWriter
{
public:
    PSDWriter(int width, int height) : m_width(width), m_height(height) {}

    // `pixels` holds the rectangle's rows from the top.
    PSDLayerInfo& AddLayer(std::wstring name, const GUIRect& rect, std::vector<Pixel> pixels);
    PSDLayerInfo& AddFilledLayer(std::wstring name, const GUIRect& rect, Pixel colour);

    // The layers added between these two are the group's members. Groups nest.
    void BeginGroup();
    PSDLayerInfo& EndGroup(std::wstring name);

    Bytes Write(PSDCompression compression = PSDCompression::RunLength) const;

private:
    std::vector<Pixel> Flatten() const;

    int m_width;
    int m_height;
    std::deque<PSDLayerInfo> m_layers;
};

} // namespace ovra
