// A plug-in package (".opf"): a zip archive whose files are unpacked into the program's "Plugins" folder.
#pragma once

#include "Base/Win32.h"

#include <string>
#include <vector>

namespace ovra {

// The names of the files that would be installed, as the archive has them.
std::vector<std::wstring> ListPluginPackage(const std::wstring& package);

// Unpacks it in this process, and nowhere but below the folder, which ends in a backslash. Failures are reported in
// boxes of that owner.
void UnpackPluginPackage(const std::wstring& package, const std::wstring& folder, HWND owner);

// Unpacks it into the program's own plug-in folder, through an elevated copy of the program unless the user is an
// administrator.
void InstallPluginFile(const std::wstring& package, HWND owner);

std::wstring PluginFolder();

} // namespace ovra
