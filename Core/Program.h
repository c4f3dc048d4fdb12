// The program from its start to its end: the one-shot switches, the check for a running instance, and then either the
// normal run around the main loop or the uninstall run.
#pragma once

#include "Base/Win32.h"

#include <string_view>

namespace ovra {

// The command line is what follows the program's name. Answers the exit code.
int RunProgram(HINSTANCE instance, std::wstring_view commandLine);

} // namespace ovra
