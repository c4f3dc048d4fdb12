// The format of the ".otn" files: a header that says which version of a skin is pictured, and after it a zip archive
// with the picture. A version is the skin file's last-write time.
#pragma once

#include "SkinFiles/Previews/PreviewCell.h"

#include <optional>
#include <string>

namespace ovra::SkinPreviewFile {

// Nothing unless the file holds a whole picture of that version.
std::optional<PreviewCell> Read(const std::wstring& path, std::uint64_t skinWriteTime);
bool Write(const std::wstring& path, const PreviewCell& cell, std::uint64_t skinWriteTime);

} // namespace ovra::SkinPreviewFile
