// From the name of a skin, as a setting, a message or a layer gives it, to the file that is meant.
#pragma once

#include "SkinFiles/SkinPath.h"

#include <functional>
#include <optional>

namespace ovra {

// Puts the documents folder before a relative path. A bare name, which has no dot, stays as it is.
std::wstring CompleteInterfacePath(const std::wstring& path, const std::wstring& documentsFolder);

// True for a path with a drive that leads elsewhere than into the skin folder.
bool IsOutsideSkinFolder(const std::wstring& path, const std::wstring& documentsFolder);

// The path itself when its file exists; else its name in the skin folder, or without an extension in the current
// skin's pack. Nothing when there is no such file.
std::optional<SkinPath> ResolveInterfacePath(const std::wstring& path, const std::wstring& documentsFolder,
                                             const SkinPath& current,
                                             const std::function<bool(const std::wstring&)>& exists);

} // namespace ovra
