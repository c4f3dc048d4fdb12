// One layer of a Photoshop document.
#pragma once

#include "Skin/Raster/GUIRect.h"
#include "Skin/Raster/Pixel.h"

#include <array>
#include <string>
#include <vector>

namespace ovra {

// A group is stored from the bottom up: a divider, the members, then the folder, which carries the group's name.
enum class PSDLayerKind
{
    Picture,
    Divider,
    Folder,
};

// What the name of an "animation" group and the names of its members say.
struct PSDAnimationInfo
{
    int type = 0;
    bool reverse = false;
    int startFrame = 0;
    std::vector<int> frames; // indices of the member layers; the top-most member is frame 0
};

struct PSDLayerInfo
{
    static constexpr int kNoGroup = -1;

    std::wstring name; // at most 255 characters
    PSDLayerKind kind = PSDLayerKind::Picture;
    GUIRect rect;              // may reach beyond the canvas; folders and blank layers have no area
    std::vector<Pixel> pixels; // width x height, rows from the top, not premultiplied
    std::uint8_t opacity = 255;
    bool visible = true;
    std::array<char, 4> blendKey{'n', 'o', 'r', 'm'};

    // Not stored in the document: ReadPSD works these out from the groups and their names.
    PSDAnimationInfo animation; // on the folder of an animation
    int owningGroup = kNoGroup; // on a frame: the index of its animation's folder

    bool IsAnimationFrame() const { return owningGroup != kNoGroup; }
};

} // namespace ovra
