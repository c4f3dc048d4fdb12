#include "Player/OvraPlayerBASS.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Player/AudioChannel.h"
#include "Player/AudioDevice.h"
#include "Player/FileReaders.h"
#include "Player/TagClient.h"
#include "Player/TrackNames.h"

#include <algorithm>

namespace ovra {

OvraPlayerBASS::OvraPlayerBASS()
{
    SetInterfaceThread(); // the player belongs to it, and what it asks of files is for the user
    for (auto& channel : m_channels)
        channel.Set(std::make_shared<ChannelSlot>());
}

OvraPlayerBASS::~OvraPlayerBASS()
{
    CloseDevice();
}

// ---- The device -----------------------------------------------------------------------------------------------------

void OvraPlayerBASS::OpenDevice()
{
    if (IsInitialised())
        return;
    SetDriver(OpenAudioDevice(GetDriver(), GetOutputMono()));
    m_formats.Load();
}

// Everything that may wait for a file ends under one deadline. Closing the output asks every channel's decoding to end
// at once and waits for all of it together, where freeing the channels one by one would wait for each in turn; their
// records, freed after it, have nothing left to wait for.
void OvraPlayerBASS::CloseDevice()
{
    if (!IsInitialised())
        return;
    const ChannelOpener::Clock::time_point deadline = ChannelOpener::Clock::now() + ChannelOpener::kPatience;
    m_opener.Cancel();
    BASS_Free();
    StopChannel(0);
    StopChannel(1);
    m_opener.Join(deadline);
}

int OvraPlayerBASS::GetDeviceCount() const
{
    int count = 0;
    for (AudioDeviceInfo info; BASS_GetDeviceInfo(count, &info);)
        ++count;
    return count;
}

bool OvraPlayerBASS::IsDeviceEnabled(int device) const
{
    AudioDeviceInfo info;
    return BASS_GetDeviceInfo(device, &info) && (info.flags & BASS_DEVICE_ENABLED);
}

std::wstring OvraPlayerBASS::GetDeviceName(int device) const
{
    AudioDeviceInfo info;
    return BASS_GetDeviceInfo(device, &info) ? info.name : L"";
}

// ---- Channels -------------------------------------------------------------------------------------------------------

void OvraPlayerBASS::OpenChannel(const std::wstring& path, int channel)
{
    if (!IsInitialised())
        return;
    StopChannel(channel);
    // A drive reads one track at a time.
    if (IsCdTrackName(path) && IsCdTrackName(Slot(1 - channel)->GetPath()))
        StopChannel(1 - channel);

    const std::uint32_t flags =
        (Get32BitMixing() ? BASS_SAMPLE_FLOAT : 0) | (GetSoftwareMixing() ? BASS_SAMPLE_SOFTWARE : 0);
    m_channels[channel].Set(m_opener.Open(path, flags));
}

void OvraPlayerBASS::FadeOutChannel(int channel)
{
    const auto slot = Slot(channel);
    // A net stream takes its time to begin, and the old track plays on until it does.
    if (BASS_ChannelIsActive(slot->GetHandle()) == BASS_ACTIVE_PLAYING)
        slot->StartFadeOut(Slot(1 - channel)->IsNetStream());
    else
        slot->Free();
}

void OvraPlayerBASS::StopFadingChannel()
{
    if (const auto slot = Slot(OtherChannel()); slot->IsFading())
        slot->Free();
}

void OvraPlayerBASS::PauseChannel(bool pause, int channel)
{
    const AudioHandle handle = Slot(channel)->GetHandle();
    if (pause)
        BASS_ChannelPause(handle);
    else
        BASS_ChannelPlay(handle, false);
}

void OvraPlayerBASS::SeekChannel(unsigned milliseconds, int channel)
{
    const AudioHandle handle = Slot(channel)->GetHandle();
    BASS_ChannelSetPosition(handle, MillisecondsToBytes(handle, milliseconds));
}

void OvraPlayerBASS::SetChannelVolume(float volume, int channel)
{
    const auto slot = Slot(channel);
    BASS_ChannelSetAttribute(slot->GetHandle(), BASS_ATTRIB_VOL, IsMuted() ? 0.0f : volume * slot->GetFadeGain());
}

void OvraPlayerBASS::SetChannelBalance(float balance, int channel)
{
    BASS_ChannelSetAttribute(Slot(channel)->GetHandle(), BASS_ATTRIB_PAN, balance);
}

void OvraPlayerBASS::ApplyEffects()
{
    m_effects.Attach(GetChannelHandle(), IsEqualizerEnabled(), IsCompressorEnabled());
    ApplyEqualizer();
}

void OvraPlayerBASS::ApplyEqualizer()
{
    Bands bands;
    GetEqualizer(bands);
    m_effects.SetBands(bands);
}

// ---- The heartbeat --------------------------------------------------------------------------------------------------

void OvraPlayerBASS::UpdateChannels()
{
    m_opener.BeginWaiting();
    const auto slot = Slot();
    slot->UpdateNetBuffer();
    UpdateStreamInfo(*slot);
    HandleEvents(*slot);
    UpdatePlayback();
    m_meter.Invalidate();
}

void OvraPlayerBASS::UpdateStreamInfo(const ChannelSlot& slot)
{
    AudioChannelInfo info;
    if (BASS_ChannelGetInfo(slot.GetHandle(), &info))
        SetStreamInfo(slot.GetBitrate(), static_cast<int>(info.frequency), static_cast<int>(info.channels));
    else
        SetStreamInfo(0, 0, 0);
}

void OvraPlayerBASS::HandleEvents(ChannelSlot& slot)
{
    const unsigned events = slot.TakeEvents();
    if (events & ChannelSlot::kInfoChanged)
        MarkInfoChanged();
    if (events & ChannelSlot::kPrefetchPoint)
        OnPrefetchPoint();
    if ((events & ChannelSlot::kHandOverPoint) && OnHandOverPoint())
        return;

    // A file that has run out goes on saying so, as the news is held back while a prefetch request is open.
    const bool ranOut = IsPlaying() && !IsStartPending() && !slot.IsNetStream() && slot.GetHandle() &&
                        BASS_ChannelIsActive(slot.GetHandle()) == BASS_ACTIVE_STOPPED;
    if ((events & ChannelSlot::kEnd) || ranOut || (slot.IsCdTrack() && slot.HasError()))
    {
        OnTrackEnd();
        slot.ResetTrackTags();
    }
}

void OvraPlayerBASS::UpdatePlayback()
{
    StartReadyChannel();
    if (const auto previous = Slot(OtherChannel()); previous->IsFading() && !IsStartPending())
        previous->FadeStep(GetCrossfadeTime(), IsMuted() ? 0.0f : GetVolume());
}

void OvraPlayerBASS::StartReadyChannel()
{
    if (const auto slot = Slot(); IsStartPending() && slot->IsPrebuffered())
    {
        // A player that was paused before it could start still shows where it will go on.
        if (const unsigned position = TakePendingSeek())
            SeekChannel(position, CurrentChannel());
        if (IsPlaying())
            BeginPlayback(*slot);
    }
}

void OvraPlayerBASS::BeginPlayback(ChannelSlot& slot)
{
    const unsigned length = slot.IsNetStream() ? 0 : GetChannelLength(slot.GetHandle());
    slot.SetEndSyncs(PlanHandOver(length, GetCrossfade(), static_cast<unsigned>(std::max(GetCrossfadeTime(), 0))));
    SetChannelVolume(GetFadedVolume(), CurrentChannel());
    SetChannelBalance(GetBalance(), CurrentChannel());
    ApplyEffects();

    if (BASS_ChannelPlay(slot.GetHandle(), false))
        OnPlaybackStarted();
    else
        slot.Fail();
}

// ---- Questions about tracks -----------------------------------------------------------------------------------------

void OvraPlayerBASS::OnFileLoaded(const std::wstring& path)
{
    ForgetKnownTagInfo(path);
}

int OvraPlayerBASS::GetPosition(int channel) const
{
    return static_cast<int>(GetChannelPosition(Slot(channel)->GetHandle()));
}

unsigned OvraPlayerBASS::GetLength(const wchar_t* path, int channel, bool* pending) const
{
    if (pending)
        *pending = false;
    const auto slot = Slot(channel);
    const bool inUse = slot->GetOpenState() != ChannelOpenState::Idle;
    if (!path || (inUse && IsSamePath(slot->GetPath(), path)))
    {
        // A channel that is still opening knows no length yet, and a playlist would keep that answer.
        if (const unsigned length = GetChannelLength(slot->GetHandle()); length > 0 || !path)
        {
            if (path)
                KeepLength(path, length);
            return length;
        }
    }

    // Measuring would mean connecting to a server, or interrupting the CD that is playing: the other tracks' lengths
    // are not known yet, rather than 0.
    if (IsAddress(path))
    {
        KeepLength(path, 0);
        return 0;
    }
    if (inUse && slot->IsCdTrack() && IsCdTrackName(path))
    {
        if (pending)
            *pending = true;
        return 0;
    }
    if (const std::optional<unsigned> known = GetKnownLength(); known && IsSamePath(path, GetFile()))
        return *known;
    bool reading = false;
    const unsigned length = LoadTrackLength(path, &reading);
    if (!reading)
        KeepLength(path, length);
    if (pending)
        *pending = reading;
    return length;
}

bool OvraPlayerBASS::GetTrackInfo(const std::wstring& path, OvraTagInfo& tags, OvraServerInfo& server,
                                  bool* pending) const
{
    if (pending)
        *pending = false;
    if (IsCdTrackName(path))
        return false;
    const auto slot = Slot();
    if (!slot->IsNetStream() || !IsSamePath(slot->GetPath(), path))
        return !IsAddress(path) && LoadTrackInfo(path, tags, GetTitleFormat(), pending);

    StreamTags stream = slot->GetStreamTags();
    server = std::move(stream.server);
    if (stream.track.title.empty())
    {
        tags.formattedTitle = server.name.empty() ? tags.path : server.name;
    }
    else
    {
        stream.track.path = path;
        tags = std::move(stream.track);
        FormatTrackTitle(tags, GetTitleFormat());
    }
    tags.formattedTitle.insert(0, slot->GetStatusText());
    return true;
}

// ---- Levels and sample data -----------------------------------------------------------------------------------------

float OvraPlayerBASS::ScaleLevel(float level) const
{
    if (!IsInitialised())
        return 1.0f;
    return IsMuted() ? 0.0f : level * GetVolume();
}

float OvraPlayerBASS::GetLevelLeft() const
{
    return ScaleLevel(m_meter.GetPeaks(GetChannelHandle()).left * (1.0f - std::max(GetBalance(), 0.0f)));
}

float OvraPlayerBASS::GetLevelRight() const
{
    return ScaleLevel(m_meter.GetPeaks(GetChannelHandle()).right * (1.0f + std::min(GetBalance(), 0.0f)));
}

void OvraPlayerBASS::GetLevelBassMidTreble(float& bass, float& mid, float& treble) const
{
    const LevelMeter::Ranges ranges = m_meter.GetRanges(GetChannelHandle());
    bass = ScaleLevel(ranges[0]);
    mid = ScaleLevel(ranges[1]);
    treble = ScaleLevel(ranges[2]);
}

bool OvraPlayerBASS::GetOscilloscopeData(float* buffer, int count) const
{
    // A larger size would run into the request's flags.
    constexpr int kMostValues = 1 << 20;
    if (count <= 0 || count > kMostValues)
        return false;

    const auto bytes = static_cast<std::uint32_t>(count * sizeof(float));
    const int written = BASS_ChannelGetData(GetChannelHandle(), buffer, bytes | BASS_DATA_FLOAT);
    if (written < 0)
        return false;
    std::fill(buffer + written / sizeof(float), buffer + count, 0.0f);
    return true;
}

bool OvraPlayerBASS::GetSpectrumData(float* buffer, unsigned kind) const
{
    constexpr std::uint32_t kRequests[] = {BASS_DATA_FFT512, BASS_DATA_FFT1024, BASS_DATA_FFT2048, BASS_DATA_FFT4096,
                                           BASS_DATA_FFT8192};
    return kind < std::size(kRequests) && BASS_ChannelGetData(GetChannelHandle(), buffer, kRequests[kind]) >= 0;
}

} // namespace ovra
