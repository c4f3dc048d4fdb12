// The three places where the program keeps its files. Each path ends in a backslash.
#pragma once

#include <optional>
#include <string>

namespace ovra {

struct UserFolders
{
    std::wstring program;   // the executable, its plug-ins and the shipped defaults
    std::wstring documents; // what the user manages: skins, stations and playlists
    std::wstring userData;  // what the program manages: settings, presets, previews
};

std::wstring FindProgramFolder();

// Makes the program folder the working directory and creates the other two. Nothing when one of them cannot be had
// and the user has given up on it.
std::optional<UserFolders> InitFolders();

// Asks the user for help for as long as the folder cannot be created.
bool EnsureFolder(const std::wstring& path);

} // namespace ovra
