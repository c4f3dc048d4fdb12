// Opening the audio library's output with the options that Ovra plays by.
#pragma once

namespace ovra {

// Falls back to the default device, and then to the silent one. Answers the device number to keep in the settings.
int OpenAudioDevice(int device, bool mono);

} // namespace ovra
