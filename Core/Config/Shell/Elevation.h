// Jobs that need an administrator's rights are done by a second copy of the program, started with a one-shot switch.
#pragma once

#include "Base/Win32.h"

#include <functional>
#include <string>

namespace ovra {

// "Ovra.exe" in the program folder, whatever the running module is called.
std::wstring ProgramFile();

// Asks the user's consent, and gives the program a few seconds to finish. False when it did not start.
bool RunElevated(HWND owner, const std::wstring& program, const std::wstring& parameters);

bool IsAdministrator();

// The only way to the two functions above, so that a test can be a plain user.
struct Elevation
{
    std::function<bool()> isAdministrator = IsAdministrator;
    std::function<decltype(RunElevated)> run = RunElevated;
};

inline Elevation g_elevation;

} // namespace ovra
