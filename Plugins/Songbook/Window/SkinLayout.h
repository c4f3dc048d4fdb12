// Fits a skin, which is drawn for its smallest size, to a larger window: borders stretch between their corners, and
// every other object follows the corners it is anchored to.
#pragma once

#include "Skin/GUIRenderer.h"

namespace ovra {

// Anchors the objects that name no anchor themselves to their nearest corners. Once for each skin.
void AutoAnchor(const GUIRenderer& skin);

// Starts from the document every time, so any size can follow any other.
void LayoutSkin(GUIRenderer& skin, int width, int height);

} // namespace ovra
