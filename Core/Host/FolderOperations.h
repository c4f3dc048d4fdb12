// Whole folders copied, compared and deleted. Each path ends in a backslash; failures are silent.
#pragma once

#include "Base/Win32.h"

#include <cstdint>
#include <string>

namespace ovra {

// The folder with all that is in it. Only a full path is accepted.
bool DeleteFolder(const std::wstring& folder);

// Files of the same name are overwritten. With an owner, the shell shows its progress window.
bool CopyFolderContents(const std::wstring& source, const std::wstring& destination, HWND progressOwner = nullptr);

// Cheap signs of change, made from sizes and times of writing. Names that start with a dot count for nothing.
std::uint32_t FileFingerprint(const std::wstring& path);
std::uint32_t FolderFingerprint(const std::wstring& folder);

std::size_t CountFiles(const std::wstring& folder);

} // namespace ovra
