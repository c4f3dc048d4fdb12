// The system's dialogs for choosing files and folders. Each answers with nothing when it is cancelled.
#pragma once

#include "Base/Win32.h"
#include "Framework/Messages/PlayerMessages.h"

namespace ovra {

std::wstring ChoosePlaylistToOpen(HWND owner);
std::wstring ChoosePlaylistToSave(HWND owner);

// These two start in `folder`, and leave there the one that the user chose from.
std::vector<std::wstring> ChooseAudioFiles(HWND owner, const FormatList& formats, std::wstring& folder);
std::wstring ChooseFolder(HWND owner, std::wstring& folder);

} // namespace ovra
