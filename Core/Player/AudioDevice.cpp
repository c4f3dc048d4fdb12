#include "Player/AudioDevice.h"

#include "Audio/OvraAudio.h"

#include <utility>

namespace ovra {
namespace {

constexpr std::uint32_t kOutputFrequency = 44100;
constexpr std::uint32_t kFullVolume = 10000;
constexpr char kUserAgent[] = "OvraAudioPlayer/1.0";

constexpr std::pair<AudioOption, std::uint32_t> kOptions[] = {
    {BASS_CONFIG_FLOATDSP, 1},
    {BASS_CONFIG_NET_PREBUF, 0}, // the heartbeat watches the buffer fill, and shows it
    {BASS_CONFIG_CD_FREEOLD, 0},
    {BASS_CONFIG_VERIFY, 64 * 1024},
    {BASS_CONFIG_NET_PLAYLIST, 1},
    {BASS_CONFIG_GVOL_MUSIC, kFullVolume},
    {BASS_CONFIG_GVOL_SAMPLE, kFullVolume},
    {BASS_CONFIG_GVOL_STREAM, kFullVolume},
};

} // namespace

int OpenAudioDevice(int device, bool mono)
{
    BASS_FX_GetVersion();
    const std::uint32_t flags = BASS_DEVICE_CPSPEAKERS | (mono ? BASS_DEVICE_MONO : 0);
    if (!BASS_Init(device, kOutputFrequency, flags))
    {
        device = kDefaultAudioDevice;
        if (!BASS_Init(device, kOutputFrequency, flags))
            BASS_Init(kSilentAudioDevice, kOutputFrequency, 0);
    }

    for (const auto& [option, value] : kOptions)
        BASS_SetConfig(option, value);
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, kUserAgent);
    return device;
}

std::jthread LoadAudioDrivers()
{
    return std::jthread{[] {
        AudioDeviceInfo ignored;
        BASS_GetDeviceInfo(kSilentAudioDevice, &ignored); // this lists the devices anew
    }};
}

} // namespace ovra
