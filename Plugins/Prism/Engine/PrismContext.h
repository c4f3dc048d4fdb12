// What the objects of one skin share with each other and with their renderer.
#pragma once

#include "Prism/Framework/OvraCoreBase.h"
#include "Skin/Raster/DirtyRects.h"

#include <memory>

namespace ovra::v4 {

class PrismGUIObject;
using PrismGUIObjects = std::vector<std::unique_ptr<PrismGUIObject>>;

// The states that indicator layers follow.
struct IndicatorStates
{
    bool stopped, playing, paused;
    bool random, repeat;
    bool stereo, mono, mute;
    bool webStream, localFile, cd;
    bool equalizer;
};

struct TrackInfo
{
    std::wstring displayTitle; // in the user's title format
    std::wstring title, artist, album, year, genre, comment, number;
};

struct PrismContext
{
    OvraCoreBase& host;
    const PrismGUIObjects& objects; // bottom layer first; parts, knobs and frames are not among them
    HWND window = nullptr;          // none for a preview

    DirtyRects dirty;
    TrackInfo track;
    IndicatorStates indicators{};
    bool windowActive = false;

    PrismGUIObject* captured = nullptr; // holds the mouse
    bool animating = false;             // an object has faded during this update

    // Click actions can start those of an animation's frames: how deep they are now, and how many one click has run.
    int actionDepth = 0;
    int actionCount = 0;
};

} // namespace ovra::v4
