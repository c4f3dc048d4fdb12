// Pictures a skin for the chooser and the installer. Each call has a skin of its own without a host, so it may run on
// any thread, and neither commands the player nor saves a state.
#pragma once

#include "SkinFiles/Previews/PreviewCell.h"
#include "SkinFiles/SkinPath.h"

#include <optional>

namespace ovra::v4 {

// The layer named "preview", or else the whole skin. Nothing for a skin that does not load.
std::optional<PreviewCell> RenderSkinForPreview(const std::wstring& workingFolder, const SkinPath& path);

} // namespace ovra::v4
