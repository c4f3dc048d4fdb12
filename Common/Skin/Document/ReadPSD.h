// Reads a skin document: an RGB Photoshop document of eight bits a channel, whose "animation" groups are resolved into
// frames. It shows nothing itself; what the skin's author should be told is left for the caller to show.
#pragma once

#include "Skin/Document/PSDParser.h"

#include <optional>

namespace ovra {

// The makings of a message box.
struct PSDNotice
{
    std::wstring text;
    std::wstring caption;
    bool isError = true; // with the error icon; otherwise a plain box after a load that succeeded
};

class ReadPSD
{
public:
    // A load that fails leaves the document that was loaded before.
    bool LoadFromFile(const std::wstring& path);
    bool LoadFromMemory(ByteView bytes);

    // What the last load has to say. Many failures, such as a file that is no document, are silent.
    const std::optional<PSDNotice>& GetNotice() const { return m_notice; }

    int GetWidth() const { return m_document.width; }
    int GetHeight() const { return m_document.height; }
    int GetLayerCount() const { return static_cast<int>(m_document.layers.size()); }

    // Layer 0 is the bottom one. Null for an index outside the list.
    const PSDLayerInfo* GetLayer(int index) const;

private:
    bool Load(ByteView bytes, const std::wstring& path);

    PSDDocument m_document;
    std::optional<PSDNotice> m_notice;
};

} // namespace ovra
