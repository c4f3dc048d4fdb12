// Between a skin's objects that are marked "save_state" and the records in which they are kept.
#pragma once

#include "Skin/GUIRenderer.h"
#include "SkinFiles/SkinStateFile.h"

namespace ovra {

// An object is recorded by its place, or with "xfer" by its "id" value, which other documents may know it by too.
SkinState CaptureObjectStates(const GUIRenderer& skin);

// Takes effect without fading. Records that match no object are passed over.
void ApplyObjectStates(const SkinState& state, GUIRenderer& skin);

} // namespace ovra
