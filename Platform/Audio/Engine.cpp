/*
 * Keeps the process-wide audio state: at most one output session, the channels by handle, the
 * volumes and the options. OpenOutput builds a Session, whose mixer is given to the playback
 * channels added later; decoding channels need no session. m_mutex guards the session and the
 * channel table, but is released before channels are closed or told to follow the listener.
 * Whenever the session's sync thread is woken, it calls FollowListener, which goes through a copy
 * of the table.
 */
#include "Audio/Engine.h"

#include "Audio/Output/DeviceThread.h"

#include <algorithm>

namespace ovra::audio {

// An open output: the mixer, the device thread, and the sync thread on which the callbacks run.
class Session
{
public:
    Session(int frequency, bool mono, const DeviceThread::SinkOpener& open, std::function<void()> followListener)
        : m_mixer(std::make_shared<Mixer>(frequency, mono)),
          m_device(*m_mixer, m_progress, open, [frequency] { return OpenEndpoint({}, frequency); }),
          m_syncThread([this, follow = std::move(followListener)] {
              for (m_progress.Wait(); !m_quit; m_progress.Wait())
                  follow();
          })
    {}

    ~Session()
    {
        // The flag is set before the wake-up, so that the thread finds it on leaving Wait. The
        // thread may be inside FollowListener, which takes the engine's m_mutex, so a session must
        // never be destroyed with that mutex held: the join would wait forever.
        m_quit = true;
        m_progress.Notify();
        m_syncThread.join();
    }

    bool IsOpen() const { return m_device.IsOpen(); }
    const std::shared_ptr<Mixer>& GetMixer() const { return m_mixer; }

private:
    // The order of these members matters: the device uses the mixer and m_progress, and the sync
    // thread uses m_progress and m_quit, so these must exist before either starts.
    const std::shared_ptr<Mixer> m_mixer;
    Wakeup m_progress;
    std::atomic<bool> m_quit = false;
    DeviceThread m_device;
    std::thread m_syncThread;
};

Engine::Engine() = default;
Engine::~Engine() = default;

Engine& Engine::Get()
{
    // Never destroyed: by the time a DLL's statics go, the process has already killed the threads it would join.
    static union Immortal
    {
        Engine engine;
        Immortal() : engine{} {}
        // A union does not destroy its members by itself, so this empty destructor leaves the
        // engine alive.
        ~Immortal() {}
    } immortal;
    return immortal.engine;
}

AudioError Engine::OpenOutput(int device, int frequency, bool mono)
{
    constexpr int kLowestFrequency = 8000;
    constexpr int kHighestFrequency = 96000;
    if (frequency < kLowestFrequency || frequency > kHighestFrequency)
        return AudioError::BadArgument;

    // Stays empty for the default device, as in the opener that Session itself supplies.
    std::wstring id;
    if (device != kDefaultAudioDevice && device != kSilentAudioDevice)
    {
        const std::optional<AudioDeviceInfo> info = m_devices.Describe(device);
        if (!info)
            return AudioError::NoDevice;
        id = info->driver;
    }
    const auto open = [=]() -> std::unique_ptr<Sink> {
        return device == kSilentAudioDevice ? std::make_unique<SilentSink>(frequency) : OpenEndpoint(id, frequency);
    };
    auto session = std::make_unique<Session>(frequency, mono, open, [this] { FollowListener(); });
    if (!session->IsOpen())
        return AudioError::NoDevice;

    // The session was built without the lock, so other calls were not held up, and only now is it
    // known whether there is one already. A rejected session is destroyed after the lock is
    // released, since `session` was declared first.
    const std::lock_guard lock{m_mutex};
    if (m_session)
        return AudioError::AlreadyInitialised;
    m_session = std::move(session);
    return AudioError::None;
}

// Every feeder is asked to stop before any is waited for, and all are waited for until one deadline, so that reads
// stuck on a dead share hold up the close two seconds in all, however many channels they hold up.
AudioError Engine::CloseOutput()
{
    std::unique_ptr<Session> session;
    std::vector<std::pair<AudioHandle, std::shared_ptr<PlaybackChannel>>> playing;
    {
        const std::lock_guard lock{m_mutex};
        // With the session gone from the engine, AddChannel refuses playback until another output
        // is opened, so no channel of this output can slip in after the list is made. Decoding
        // channels are left alone.
        session = std::move(m_session);
        for (const auto& [handle, channel] : m_channels)
        {
            if (auto playback = std::dynamic_pointer_cast<PlaybackChannel>(channel))
                playing.emplace_back(handle, std::move(playback));
        }
    }
    for (const auto& [handle, channel] : playing)
        channel->StopFeeding();
    const OnDemandThread::Clock::time_point deadline = OnDemandThread::Clock::now() + OnDemandThread::kPatience;
    for (const auto& [handle, channel] : playing)
        channel->WaitForFeeder(deadline);
    // Goes by handle because another thread may have freed a channel meanwhile, which makes this
    // call do nothing. The session itself lasts until the return.
    for (const auto& [handle, channel] : playing)
        FreeChannel(handle);
    return session ? AudioError::None : AudioError::NotInitialised;
}

std::optional<int> Engine::OutputFrequency()
{
    const std::lock_guard lock{m_mutex};
    return m_session ? std::optional{m_session->GetMixer()->Frequency()} : std::nullopt;
}

bool Engine::SetOption(AudioOption option, std::uint32_t value)
{
    constexpr float kFullVolume = 10000.0f;
    constexpr std::uint32_t kShortestSearch = 1024;
    constexpr std::uint32_t kLongestSearch = 1024 * 1024;
    // For the two volume options: 2500 gives 0.25, and anything above 10000 is held at 1.
    const float volume = std::min(static_cast<float>(value) / kFullVolume, 1.0f);

    const std::lock_guard lock{m_mutex};
    switch (option)
    {
    case BASS_CONFIG_GVOL_STREAM:
        m_streamVolume = volume;
        return true;
    case BASS_CONFIG_GVOL_MUSIC:
        m_moduleVolume = volume;
        return true;
    case BASS_CONFIG_NET_PLAYLIST:
        m_netOptions.followPlaylists = value != 0;
        return true;
    case BASS_CONFIG_VERIFY:
        // A request of 0 becomes 1024.
        m_searchBytes = std::clamp(value, kShortestSearch, kLongestSearch);
        return true;
    // Accepted, but nothing is stored for them.
    case BASS_CONFIG_GVOL_SAMPLE:
    case BASS_CONFIG_FLOATDSP:
    case BASS_CONFIG_NET_PREBUF:
    case BASS_CONFIG_CD_FREEOLD:
        return true;
    default:
        return false;
    }
}

void Engine::SetUserAgent(std::string agent)
{
    const std::lock_guard lock{m_mutex};
    m_netOptions.userAgent = std::move(agent);
}

DecodeOptions Engine::GetDecodeOptions()
{
    const std::lock_guard lock{m_mutex};
    return {m_addOns.All(), m_searchBytes};
}

NetOptions Engine::GetNetOptions()
{
    const std::lock_guard lock{m_mutex};
    return m_netOptions;
}

// Gives 0 when playback is asked for without an open output. The decoder must not be null, and its
// frequency is read first because `media` is moved into the channel.
AudioHandle Engine::AddChannel(Media media, bool playback)
{
    const int frequency = media.decoder->Info().frequency;
    const std::atomic<float>& volume = media.isModule ? m_moduleVolume : m_streamVolume;

    const std::lock_guard lock{m_mutex};
    if (playback && !m_session)
        return 0;
    const AudioHandle handle = NewHandle();
    if (playback)
        m_channels[handle] = std::make_shared<PlaybackChannel>(std::move(media), m_session->GetMixer(), volume);
    else
        m_channels[handle] = std::make_shared<DecodingChannel>(std::move(media), frequency);
    return handle;
}

// The entry leaves the table under the lock, so of two threads that free one handle only one
// closes the channel, and the other gets false. Close runs unlocked, so other engine calls need
// not wait for it.
bool Engine::FreeChannel(AudioHandle handle)
{
    std::unique_lock lock{m_mutex};
    const auto entry = m_channels.extract(handle);
    lock.unlock();
    if (entry)
        entry.mapped()->Close();
    return !entry.empty();
}

// The shared pointer keeps the channel alive for the caller even if its handle is freed meanwhile.
std::shared_ptr<Channel> Engine::FindChannel(AudioHandle handle)
{
    const std::lock_guard lock{m_mutex};
    const auto entry = m_channels.find(handle);
    return entry != m_channels.end() ? entry->second : nullptr;
}

std::vector<std::shared_ptr<Channel>> Engine::AllChannels()
{
    const std::lock_guard lock{m_mutex};
    std::vector<std::shared_ptr<Channel>> channels;
    for (const auto& entry : m_channels)
        channels.push_back(entry.second);
    return channels;
}

// A channel freed after the copy was made may still get this call, and the copy keeps it alive
// until then.
void Engine::FollowListener()
{
    for (const std::shared_ptr<Channel>& channel : AllChannels())
    {
        if (auto* playback = dynamic_cast<PlaybackChannel*>(channel.get()))
            playback->FollowListener();
    }
}

} // namespace ovra::audio
