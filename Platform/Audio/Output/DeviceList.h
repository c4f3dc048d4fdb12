// Numbers the sound devices. Entries are only ever added, so numbers and texts stay valid when a device goes.
#pragma once

#include "Audio/Output/Wasapi.h"

#include <deque>
#include <mutex>

namespace ovra::audio {

class DeviceList
{
public:
    // Asking for the silent device, as a listing does first, looks for changes.
    std::optional<AudioDeviceInfo> Describe(int number);

private:
    struct Device
    {
        Endpoint endpoint;
        bool present;
    };

    void Refresh();

    std::mutex m_mutex;
    std::deque<Device> m_devices; // from number 1 on
};

} // namespace ovra::audio
