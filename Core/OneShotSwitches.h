// The jobs that an installer, or a running instance in need of an administrator's rights, starts the program for.
#pragma once

#include <string_view>

namespace ovra {

// True when the command line asked for any; the program then ends.
bool HandleOneShotSwitches(std::wstring_view commandLine);

} // namespace ovra
