// Takes the administrator's rights away for as long as it lives, and notes what was to be run elevated.
#pragma once

#include "Shell/Elevation.h"

#include <vector>

namespace ovra::test {

struct PlainUser
{
    PlainUser()
    {
        g_elevation = {[] { return false; },
                       [this](HWND, const std::wstring& program, const std::wstring& parameters) {
                           commands.push_back(program + L' ' + parameters);
                           return true;
                       }};
    }
    ~PlainUser() { g_elevation = {}; }

    std::vector<std::wstring> commands;
};

} // namespace ovra::test
