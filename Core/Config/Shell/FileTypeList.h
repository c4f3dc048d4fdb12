// The extensions that the program can open: the player's formats, and then the playlist types.
#pragma once

#include "Framework/Messages/PlayerMessages.h"
#include "Shell/FileAssociation.h"

namespace ovra {

// Each extension once, and not yet refreshed.
std::vector<FileAssociation> BuildExtensionList(const FormatList& formats);

// Through an elevated copy of the program, unless the user is an administrator. The records are refreshed afterwards.
void SetAllFileAssociations(std::span<FileAssociation> types, bool associate, HWND owner);

} // namespace ovra
