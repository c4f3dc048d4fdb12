// Reads a version-4 skin document. Unlike version 7 it refuses in silence, takes any colour mode (leaving the layers
// of all but RGB transparent), and knows only one level of groups.
#pragma once

#include "Skin/Document/PSDParser.h"

#include <optional>

namespace ovra::v4 {

// The folders of "animation" groups come with their frames.
std::optional<PSDDocument> ReadPSD(ByteView bytes);

} // namespace ovra::v4
