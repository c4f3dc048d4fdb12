// Carries the core's state from the settings at the start, and back into them at the end. A setting that is absent
// leaves the default in place.
#pragma once

namespace ovra {

class OvraCore;

enum class SettingsPass
{
    BeforePlugins, // opens the output and takes up playback
    AfterPlugins   // reaches the windows and hot keys that plug-ins have added
};

void LoadCoreSettings(OvraCore& core, SettingsPass pass);

// Into the settings store; the file is not written here.
void SaveCoreSettings(OvraCore& core);

} // namespace ovra
