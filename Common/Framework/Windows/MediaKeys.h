// The keyboard's media keys, which every window of the program understands.
#pragma once

#include "Framework/Messages/HostClient.h"

namespace ovra {

bool IsMediaCommand(int command);

// Sends the message for an APPCOMMAND_ value; false for a command that is not ours.
bool SendMediaCommand(const HostClient& host, int command);

} // namespace ovra
