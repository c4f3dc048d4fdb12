// The command line taken apart as text: the switches that do one job and end the program, and the block in which
// arguments travel to the running instance.
#pragma once

#include "Base/Bytes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovra {

using Arguments = std::vector<std::wstring>;

inline constexpr std::wstring_view kUninstallWord = L"uninstall";
inline constexpr std::wstring_view kMultiInstanceSwitch = L"/multiinstance";
inline constexpr std::wstring_view kEnqueueSwitch = L"/enqueue";

struct OneShotSwitches
{
    struct Associations
    {
        std::vector<std::wstring> extensions;
        bool associate = false;
    };

    bool install = false;                     // "/install"
    std::optional<Associations> associations; // "/RegExt=" or "/UnRegExt="
    std::optional<std::wstring> package;      // "/InstPlugin=", which takes the rest of the line

    bool Any() const { return install || associations || package; }
};

// A switch counts only at the start of an argument, so that an address or a path cannot hold one.
OneShotSwitches ParseOneShotSwitches(std::wstring_view commandLine);

// "X:" and one more character at most: how the shell names a drive, often with a stray quote at the end.
bool IsDriveArgument(std::wstring_view argument);

// An argument as the running instance is to take it, whose working folder may differ: a path is made whole against
// `folder`, the working folder of the start that was given it, and normalised, from the texts alone, for a start must
// not wait for a disk that may be asleep. Options, the uninstall word, drives and addresses stay as they are.
std::wstring MakeArgumentWhole(std::wstring_view argument, std::wstring_view folder);

// Each argument as UTF-16, followed by a NUL.
Bytes PackArguments(const Arguments& arguments);

// Any program may have sent the block. Texts that are empty, unterminated or too long for a message are left out.
Arguments UnpackArguments(ByteView block, std::size_t count);

} // namespace ovra
