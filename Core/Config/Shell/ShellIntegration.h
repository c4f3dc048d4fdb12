// The program's entries in the current user's shell: its ProgIDs, which are written at every start, and three
// integrations that the user may switch on.
#pragma once

#include "Host/CoreConfig.h"

#include "Base/Win32.h"

namespace ovra {

enum class Integration
{
    NativeMediaPlayers, // the keyboard's list of players
    Explorer,           // verbs on folders and on our files
    AutoPlayMenu
};

bool IsIntegrationOn(const CoreConfig& config, Integration integration);

// Stores the choice, and writes or removes the keys.
void SetIntegration(const CoreConfig& config, Integration integration, bool on);

// The start-up pass. An integration that is off is left alone.
void ApplyShellIntegration(const CoreConfig& config);

// Undoes everything, the file associations first. The window owns the elevation prompt, should one be needed.
void RemoveShellIntegration(HWND owner);

} // namespace ovra
