// Asks the host for the texts and states that a skin shows, and tells the skin.
#pragma once

#include "Prism/Engine/PrismFunctions.h"

namespace ovra::v4 {

void FeedPlayerState(OvraCoreBase& host, PrismFunctions& skin);

} // namespace ovra::v4
