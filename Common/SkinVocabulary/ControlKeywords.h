// Which control a layer's name asks for.
#pragma once

#include "SkinVocabulary/ControlId.h"

#include <string_view>

namespace ovra {

enum class ControlClass
{
    Object,
    Button,
    Slider,
    Text,
    Visualisation,
    AlbumArt,
    Canvas,
};

// Named for the way from the value 0 to the value 1.
enum class SliderDirection
{
    TopToBottom,
    BottomToTop,
    LeftToRight,
    RightToLeft,
};

struct ControlKeyword
{
    std::wstring_view keyword;
    ControlId controlId;
    ControlClass controlClass;
};

// Null when the name has no such keyword. A keyword also matches the front of a longer word that is joined with "_",
// and words inside values, so of several the order of the vocabulary decides.
const ControlKeyword* FindControlKeyword(std::wstring_view layerName);

// The same for a member of an animation, which can only be a control that shows something.
const ControlKeyword* FindFrameKeyword(std::wstring_view layerName);

// For a layer that FindControlKeyword has found to be a slider.
SliderDirection ParseDirection(std::wstring_view layerName, std::wstring_view keyword);

// The id of a layer without a control's keyword.
ControlId GetPlainControlId(std::wstring_view layerName);

} // namespace ovra
