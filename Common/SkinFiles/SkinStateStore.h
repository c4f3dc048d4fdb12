// Where a skin's state is kept. Records without an id belong to one document; those with an id are shared by all the
// documents of its pack, in a file of the pack's own. A file that cannot be read or written is passed over in silence.
#pragma once

#include "SkinFiles/SkinStateFile.h"

namespace ovra {

// The file for a skin's name, such as "Blue.psd", "Pack.zip" or "Pack.zip?Blue.psd".
std::wstring SkinStatePath(std::wstring_view userFolder, std::wstring_view skinName);

// The shared records come last, so that they win.
SkinState LoadSkinState(std::wstring_view userFolder, std::wstring_view skinName);
void SaveSkinState(std::wstring_view userFolder, std::wstring_view skinName, const SkinState& state);

} // namespace ovra
