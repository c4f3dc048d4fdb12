// One instance runs on each desktop. A later one hands its arguments to the first one's configuration window and ends.
#pragma once

#include "Base/Handles.h"
#include "Host/CommandLine.h"

#include <optional>

namespace ovra {

// This process's arguments without the program's name, paths made whole against the working folder without asking
// the disk, so call it before the working directory changes.
Arguments ReadArguments();

// The first instance gets the mutex that it keeps until its end. Any other gets nothing, having forwarded its
// arguments or, without any, brought the first one to the front.
std::optional<UniqueHandle> CheckSingleInstance(const Arguments& arguments);

// Publishes the window to which later instances are to send.
void SetInstanceWindow(HWND window);

// Keeps later instances from finding the window of one that is ending, so that they wait and take its place.
void WithdrawInstanceWindow(HWND window);

} // namespace ovra
