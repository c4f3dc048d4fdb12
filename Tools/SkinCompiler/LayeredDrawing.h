// Renders an SVG drawing layer by layer.
//
// Every element with an inkscape:label becomes a layer of that name, cut down to the pixels that it touches; one with
// labelled elements inside it becomes a group. style="display:none" makes a layer hidden in the document.
#pragma once

#include "Skin/Document/PSDWriter.h"

#include <optional>
#include <ostream>

namespace ovra {

// Nothing when the drawing cannot be read or one of its layers is blank; `errors` is told why.
std::optional<PSDWriter> RenderLayeredDrawing(const std::string& path, std::ostream& errors);

} // namespace ovra
