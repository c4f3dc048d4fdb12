// A plug-in package (".opf"): a zip archive whose files are unpacked into the program's "Plugins" folder.
#pragma once

#include "Base/Win32.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ovra {

// The names of the files that would be installed, as the archive has them.
std::vector<std::wstring> ListPluginPackage(const std::wstring& package);

// The most that the files of a package may hold together, as they are all held in memory before any is written.
inline constexpr std::uint64_t kMaxPluginPackageSize = 256 * 1024 * 1024;

// What went wrong in an unpacking, in the order it happened.
struct UnpackProblems
{
    std::vector<std::wstring> unwritten; // the files that could not be written
    bool damaged = false;                // the package could not be read whole
    bool tooLarge = false;               // its files hold more than the above, and none was read
};

// Unpacks it in this process, and nowhere but below the folder, which ends in a backslash. It asks the user nothing,
// so that it may run on a worker. The whole package is read before anything is written, and `mayWrite`, when given,
// is asked in between: false leaves the folder as it was. So does a package that is too large.
UnpackProblems UnpackPluginPackageQuietly(const std::wstring& package, const std::wstring& folder,
                                          const std::function<bool()>& mayWrite = {});

// Tells the user what went wrong, in boxes of that owner.
void ShowUnpackProblems(const std::wstring& package, const UnpackProblems& problems, HWND owner);

// Both of the above.
void UnpackPluginPackage(const std::wstring& package, const std::wstring& folder, HWND owner);

// Whether this process may unpack into the program's own plug-in folder, rather than an elevated copy of it.
bool InstallsInThisProcess();

// Unpacks it into the program's own plug-in folder, through an elevated copy of the program unless the user is an
// administrator.
void InstallPluginFile(const std::wstring& package, HWND owner);

std::wstring PluginFolder();

} // namespace ovra
