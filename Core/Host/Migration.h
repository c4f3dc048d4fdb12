// Brings the user's folders up to date at every start: moves in what older installations kept elsewhere, and installs
// the shipped defaults that are missing or have changed. What fails is tried again at the next start.
#pragma once

#include "Base/Win32.h"
#include "Host/UserFolders.h"

namespace ovra {

// The window owns the shell's progress display.
void MigrateUserData(const UserFolders& folders, HWND owner);

} // namespace ovra
