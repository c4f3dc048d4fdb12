/*
 * Lists the sound devices under lasting numbers, adding newcomers at the end and only marking
 * those that are gone.
 */
#include "Audio/Output/DeviceList.h"

#include <algorithm>

namespace ovra::audio {

std::optional<AudioDeviceInfo> DeviceList::Describe(int number)
{
    const std::lock_guard lock{m_mutex};
    if (number == kSilentAudioDevice || m_devices.empty())
        Refresh();

    if (number == kSilentAudioDevice)
        return AudioDeviceInfo{L"No sound", L"", BASS_DEVICE_ENABLED};
    if (number < 0 || number > std::ssize(m_devices))
        return std::nullopt;
    const Device& device = m_devices[static_cast<std::size_t>(number - 1)];
    // These pointers stay good after the lock is released, because appending to a deque does not
    // move its elements.
    return AudioDeviceInfo{device.endpoint.name.c_str(), device.endpoint.id.c_str(),
                           device.present ? BASS_DEVICE_ENABLED : 0};
}

// Expects m_mutex to be held. Devices are matched by id, so one that returns gets its old number
// back.
void DeviceList::Refresh()
{
    for (Device& device : m_devices)
        device.present = false;
    for (Endpoint& endpoint : ListEndpoints())
    {
        const auto known = std::ranges::find(m_devices, endpoint.id, [](const Device& d) { return d.endpoint.id; });
        if (known != m_devices.end())
            known->present = true;
        else
            m_devices.push_back({std::move(endpoint), true});
    }
}

} // namespace ovra::audio
