// The library's state: the options, the open output, and the channels by their handles.
#pragma once

#include "Audio/AddOns/AddOnList.h"
#include "Audio/Output/DeviceList.h"
#include "Audio/PlaybackChannel.h"

namespace ovra::audio {

class Session;

class Engine
{
public:
    static Engine& Get();

    AudioHandle NewHandle() { return ++m_lastHandle; }
    DeviceList& Devices() { return m_devices; }
    AddOnList& AddOns() { return m_addOns; }

    AudioError OpenOutput(int device, int frequency, bool mono);
    AudioError CloseOutput();
    std::optional<int> OutputFrequency();

    bool SetOption(AudioOption option, std::uint32_t value);
    void SetUserAgent(std::string agent);
    DecodeOptions GetDecodeOptions();
    NetOptions GetNetOptions();

    // 0 for a playback channel while no output is open.
    AudioHandle AddChannel(Media media, bool playback);
    bool FreeChannel(AudioHandle handle);
    std::shared_ptr<Channel> FindChannel(AudioHandle handle);
    std::vector<std::shared_ptr<Channel>> AllChannels();

private:
    Engine();
    ~Engine();

    void FollowListener();

    std::atomic<AudioHandle> m_lastHandle = 0;
    std::atomic<float> m_streamVolume = 1.0f;
    std::atomic<float> m_moduleVolume = 1.0f;
    DeviceList m_devices;
    AddOnList m_addOns;

    std::mutex m_mutex; // never held while a channel or a thread is waited for
    std::unique_ptr<Session> m_session;
    std::map<AudioHandle, std::shared_ptr<Channel>> m_channels;
    NetOptions m_netOptions;
    std::size_t m_searchBytes = 16384;
};

} // namespace ovra::audio
