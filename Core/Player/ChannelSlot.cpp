/*
 * Carries one track's channel from its opening on a worker, through playing and fading, to its
 * freeing, and gathers a net stream's tags and buffering state on the way. A worker's Open or
 * Adopt ends in Publish, which meets Free under m_mutex: whichever comes second sees what the
 * first did, so a late channel goes back to the worker. The library's callbacks get the record as
 * their user pointer and leave their news as bits in m_events. They need the record alive, so its
 * channel is freed before it goes.
 */
#include "Player/ChannelSlot.h"

#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Path.h"
#include "Player/AudioChannel.h"
#include "Player/TrackNames.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr wchar_t kConnectingText[] = L"[Connecting...] ";
constexpr wchar_t kErrorText[] = L"[Error] ";

// A station starts with its buffer well filled, and counts as buffering again only when little is left.
constexpr int kStationStartPercent = 75;
constexpr int kStationLowPercent = 25;
constexpr double kDownloadStartSeconds = 0.5;

// Rounds down, so 100 means that all of it is there: 199 of 200 gives 99. A negative position, as
// the library returns on failure, gives 0.
int Percentage(std::int64_t part, std::int64_t whole)
{
    if (part <= 0 || whole <= 0)
        return 0;
    return part >= whole ? 100 : static_cast<int>(part * 100 / whole);
}

} // namespace

// The parameter has been moved from by the time the CD check runs, so that reads m_path, which is
// declared first. The event is a manual-reset one: once Free has set it, it stays set, even for a
// worker that has yet to open the stream.
ChannelSlot::ChannelSlot(std::wstring path)
    : m_path(std::move(path)), m_cdTrack(GetCdTrackIndex(m_path) >= 0),
      m_cancelEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_openState(ChannelOpenState::Opening)
{
    if (IsAddress(m_path))
    {
        // Provisional, until StreamStatusProc has seen the server's headers; but Open already
        // chooses its way by it.
        m_kind = ChannelKind::HttpStream;
        SetStatusText(kConnectingText);
    }
}

void ChannelSlot::Open(std::uint32_t sampleFlags)
{
    const AudioHandle channel = IsNetStream() ? OpenNetStream(sampleFlags) : OpenFileChannel(m_path, sampleFlags);
    if (!Adopt(channel))
        BASS_StreamFree(channel);
}

bool ChannelSlot::Adopt(AudioHandle channel)
{
    // Paused before it is published: afterwards the interface thread may have started it, and this
    // would halt it again.
    BASS_ChannelPause(channel);
    return Publish(channel);
}

AudioHandle ChannelSlot::OpenNetStream(std::uint32_t sampleFlags)
{
    const AudioHandle channel = BASS_StreamCreateURL(WideToUtf8(m_path).c_str(), sampleFlags | BASS_STREAM_STATUS,
                                                     StreamStatusProc, this, m_cancelEvent.get());
    if (channel)
    {
        // The syncs are set before the first tags are read, so that a title that changes in
        // between is not missed.
        BASS_ChannelSetSync(channel, BASS_SYNC_META, 0, MetaSyncProc, this);
        BASS_ChannelSetSync(channel, BASS_SYNC_OGG_CHANGE, 0, OggChangeSyncProc, this);
        ReadFirstTags(channel);
    }
    return channel;
}

void ChannelSlot::ReadFirstTags(AudioHandle channel)
{
    ResetTrackTags();
    for (const AudioTag kind : {BASS_TAG_ICY, BASS_TAG_OGG, BASS_TAG_HTTP})
    {
        if (const char* block = BASS_ChannelGetTags(channel, kind))
        {
            ParseTags(block, true);
            break;
        }
    }
    ParseTags(BASS_ChannelGetTags(channel, BASS_TAG_META), true);
}

// False when the record was freed meanwhile, and the channel is still the caller's.
bool ChannelSlot::Publish(AudioHandle channel)
{
    const std::lock_guard lock{m_mutex};
    if (m_openState != ChannelOpenState::Opening)
        return false;

    // The handle is stored before the state, so that a thread that sees Ready without the lock
    // also finds the handle.
    m_handle = channel;
    m_openState = channel ? ChannelOpenState::Ready : ChannelOpenState::Idle;
    if (!channel)
    {
        // Written directly, since SetStatusText would lock the mutex that is already held here.
        m_statusText = kErrorText;
        m_events |= IsNetStream() ? kInfoChanged : 0u;
        m_error = true;
    }
    return true;
}

void ChannelSlot::Free()
{
    AudioHandle channel = 0;
    {
        const std::lock_guard lock{m_mutex};
        if (m_openState.exchange(ChannelOpenState::Idle) == ChannelOpenState::Idle)
            return;
        channel = m_handle.exchange(0);
    }

    // Freeing waits for a running callback, which may want the lock.
    SetEvent(m_cancelEvent.get());
    BASS_ChannelStop(channel);
    BASS_StreamFree(channel);
    // Done once no callback can add to it. Events of the freed channel are dropped, but news for
    // the title stays: kEnd with kInfoChanged, 12, becomes 8.
    m_events &= kInfoChanged;
    m_fading = false;
    m_bufferPercent = 0;
    SetStatusText({});
}

void ChannelSlot::Fail()
{
    // Free clears the status text, so the error text has to come after it.
    Free();
    SetStatusText(kErrorText);
    m_error = true;
}

void ChannelSlot::SetEndSyncs(std::optional<HandOverPoints> points)
{
    const auto setPositionSync = [this](unsigned milliseconds, AudioSyncProc callback) {
        // Playback begins at 0 and so never passes it.
        const std::int64_t bytes = MillisecondsToBytes(m_handle, std::max(milliseconds, 1u));
        BASS_ChannelSetSync(m_handle, BASS_SYNC_POS, bytes, callback, this);
    };

    BASS_ChannelSetSync(m_handle, BASS_SYNC_END, 0, EventSyncProc<kEnd>, this);
    if (points)
    {
        setPositionSync(points->prefetch, EventSyncProc<kPrefetchPoint>);
        setPositionSync(points->handOver, EventSyncProc<kHandOverPoint>);
    }
}

template <ChannelSlot::Event event>
void ChannelSlot::EventSyncProc(AudioHandle, AudioHandle, std::uint32_t, void* slot)
{
    // An atomic OR, so an event that arrives while TakeEvents empties the bits is either taken now
    // or left for the next time.
    static_cast<ChannelSlot*>(slot)->m_events |= event;
}

void ChannelSlot::StartFadeOut(bool deferred)
{
    m_fading = true;
    if (!deferred)
        m_fadeStart = GetChannelPosition(m_handle);
}

// Fades run on the channel's own clock, so a late heartbeat does not stretch them.
void ChannelSlot::FadeStep(int length, float volume)
{
    const unsigned position = GetChannelPosition(m_handle);
    if (!m_fadeStart)
        m_fadeStart = position;

    // Positions are unsigned: after a seek back from 5000 to 4800 the difference would wrap, so it
    // counts as 0.
    const int elapsed = static_cast<int>(position - std::min(position, *m_fadeStart));
    // A length of 0 ends here too, before it could be divided by.
    if (elapsed >= length || BASS_ChannelIsActive(m_handle) != BASS_ACTIVE_PLAYING)
        return Free();
    // With a length of 4000, 1000 elapsed gives a gain of 0.75, and at volume 0.8 the channel
    // plays at 0.6.
    m_fadeGain = static_cast<float>(length - elapsed) / static_cast<float>(length);
    BASS_ChannelSetAttribute(m_handle, BASS_ATTRIB_VOL, m_fadeGain * volume);
}

bool ChannelSlot::IsPrebuffered() const
{
    const AudioHandle channel = m_handle;
    if (!channel || !IsNetStream())
        return channel != 0;

    const std::int64_t buffered = BASS_StreamGetFilePosition(channel, BASS_FILEPOS_BUFFER);
    const std::int64_t end = BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END);
    // A download shorter than the half second still counts once all of it is in the buffer.
    if (m_kind == ChannelKind::HttpStream)
        return end >= 0 && (buffered == end || BASS_ChannelBytes2Seconds(channel, buffered) > kDownloadStartSeconds);

    const AudioActivity activity = BASS_ChannelIsActive(channel);
    const bool waiting = activity == BASS_ACTIVE_STOPPED || activity == BASS_ACTIVE_STALLED;
    // At 40 percent a playing station goes on, while one that has stopped or stalled waits until
    // it is above 75.
    return Percentage(buffered, end) > (waiting ? kStationStartPercent : kStationLowPercent);
}

void ChannelSlot::UpdateNetBuffer()
{
    const AudioHandle channel = m_handle;
    if (!channel || !IsNetStream())
        return;

    const std::int64_t end = BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END);
    if (end < 0)
        return Fail();

    // A station's percentage is how full its buffer is; a file's is how much of it has arrived.
    std::int64_t filled = BASS_StreamGetFilePosition(channel, BASS_FILEPOS_DOWNLOAD);
    // What has arrived less what has been read: 96000 less 64000 leaves 32000, half of a buffer of
    // 64000.
    if (m_kind == ChannelKind::IcyStream)
        filled -= BASS_StreamGetFilePosition(channel, BASS_FILEPOS_CURRENT);
    const int percent = Percentage(filled, end);
    const bool changed = m_bufferPercent.exchange(percent) != percent;

    if (IsPrebuffered())
        SetStatusText({});
    else if (changed)
        SetStatusText(L"[Buffering: " + std::to_wstring(percent) + L"%] ");
}

int ChannelSlot::GetBitrate() const
{
    // Keeps the product within an int: a million times 1000 is still below 2147483647.
    constexpr int kHighestKilobits = 1'000'000;

    if (m_handle && IsNetStream())
    {
        const std::lock_guard lock{m_mutex};
        if (!m_tags.bitrateText.empty())
            return std::clamp(ParseInt(m_tags.bitrateText), 0, kHighestKilobits) * 1000;
    }
    return EstimateBitrate(m_handle);
}

StreamTags ChannelSlot::GetStreamTags() const
{
    const std::lock_guard lock{m_mutex};
    return m_tags;
}

void ChannelSlot::ResetTrackTags()
{
    const std::lock_guard lock{m_mutex};
    m_tags.track.Reset();
}

void ChannelSlot::ParseTags(const char* block, bool alwaysReport)
{
    const std::lock_guard lock{m_mutex};
    // Once the record is Idle, a late callback changes nothing, so the tags kept for a stopped
    // player's title stay. The block is parsed before alwaysReport is looked at, and so in either
    // case.
    if (block && m_openState != ChannelOpenState::Idle && (ParseStreamTags(m_tags, block) || alwaysReport))
        m_events |= kInfoChanged;
}

void ChannelSlot::StreamStatusProc(const void* buffer, std::uint32_t length, void* slot)
{
    // Headers come with a length of 0; downloaded data and the null buffer at the end are passed
    // over.
    if (!buffer || length != 0)
        return;
    auto& self = *static_cast<ChannelSlot*>(slot);
    const auto* headers = static_cast<const char*>(buffer);
    self.m_kind = IsIcyResponse(headers) ? ChannelKind::IcyStream : ChannelKind::HttpStream;
    self.ParseTags(headers, false);
}

void ChannelSlot::MetaSyncProc(AudioHandle, AudioHandle channel, std::uint32_t, void* slot)
{
    // Uses the channel it is handed, since m_handle is still 0 until the worker has published it.
    static_cast<ChannelSlot*>(slot)->ParseTags(BASS_ChannelGetTags(channel, BASS_TAG_META), true);
}

void ChannelSlot::OggChangeSyncProc(AudioHandle, AudioHandle channel, std::uint32_t, void* slot)
{
    static_cast<ChannelSlot*>(slot)->ParseTags(BASS_ChannelGetTags(channel, BASS_TAG_OGG), false);
}

std::wstring ChannelSlot::GetStatusText() const
{
    const std::lock_guard lock{m_mutex};
    return m_statusText;
}

void ChannelSlot::SetStatusText(std::wstring text)
{
    const std::lock_guard lock{m_mutex};
    // UpdateNetBuffer sets the same text again and again, which must not count as news each time.
    if (text == m_statusText)
        return;
    m_statusText = std::move(text);
    m_events |= kInfoChanged;
}

} // namespace ovra
