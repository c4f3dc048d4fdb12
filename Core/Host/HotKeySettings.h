// The user's hot keys in the settings: "HotKeys.Count", and the fields of each under "HotKeys.N.".
#pragma once

#include "Host/CoreConfig.h"
#include "Host/HotKeyList.h"

namespace ovra {

// Only keys that are in the list already are changed; a stored one that nobody defines any more is passed over.
void LoadHotKeys(const CoreConfig& config, HotKeyList& list);
void SaveHotKeys(const CoreConfig& config, HotKeyList& list);

} // namespace ovra
