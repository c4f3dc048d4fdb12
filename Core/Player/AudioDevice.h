// Opening the audio library's output with the options that Ovra plays by.
#pragma once

#include <thread>

namespace ovra {

// Falls back to the default device, and then to the silent one. Answers the device number to keep in the settings.
int OpenAudioDevice(int device, bool mono);

// The first question about devices makes the system load its drivers. This asks it in the background, so that the
// output opens sooner afterwards.
[[nodiscard]] std::jthread LoadAudioDrivers();

} // namespace ovra
