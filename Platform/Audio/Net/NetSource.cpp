/*
 * Downloads a response on its own thread into a store, from which the decoder reads. Both sides
 * share m_read and m_downloaded under m_mutex, but copy the bytes without it. With a ring, the
 * download pauses once it is m_capacity ahead of the reader; with a file it does not. Until
 * FinishOpening is called, a single byte ends a reader's wait and the opening's patience applies;
 * later, a reader that has run dry waits for a refill. An error in m_readError stays and stops
 * both sides.
 */
#include "Audio/Net/NetSource.h"

#include <utility>

namespace ovra::audio {
namespace {

// The player starts a broadcast at three quarters of this, which the burst that servers begin with covers.
constexpr std::int64_t kBufferSeconds = 4;
constexpr std::int64_t kRefillPercent = 80; // after running dry; going on with less would only stutter
constexpr int kUsualBitRate = 128000;
constexpr std::int64_t kSmallestCapacity = 16 * 1024;
constexpr std::int64_t kLargestCapacity = 384 * 1024;
constexpr std::int64_t kRingSize = 512 * 1024;            // the rest is for going back while the format is sought
constexpr std::int64_t kLargestFile = 1024 * 1024 * 1024; // a larger claim is taken for an endless stream's

std::int64_t CapacityFor(int bitRate)
{
    // At 128000 bits a second, 4 seconds take 64000 bytes. A rate of 8000 would give 4000, which
    // is raised to 16384.
    return std::clamp(kBufferSeconds * (bitRate > 0 ? bitRate : kUsualBitRate) / 8, kSmallestCapacity,
                      kLargestCapacity);
}

int StatedBitRate(const HttpAnswer& answer)
{
    constexpr std::int64_t kMostKilobits = 2000;
    const std::int64_t kilobits = answer.Number("icy-br").value_or(0);
    return kilobits <= kMostKilobits ? static_cast<int>(kilobits) * 1000 : 0;
}

} // namespace

NetSource::NetSource(HttpResponse response, const Patience& opening, Patience::Duration silenceLimit)
    : m_response(std::move(response)), m_broadcast(m_response.answer.IsBroadcast()),
      m_statedBitRate(StatedBitRate(m_response.answer)), m_opening(opening), m_capacity(CapacityFor(m_statedBitRate))
{
    const std::optional<std::int64_t> size = m_response.answer.BodySize();
    // The ring also serves when the temporary file cannot be made. m_size is set only along with a
    // file, because the other methods take it to mean that everything is kept.
    if (size && *size <= kLargestFile && (m_store = MakeFileStore()))
        m_size = *size;
    else
        m_store = MakeRingStore(kRingSize);
    m_thread = std::thread{&NetSource::Download, this, silenceLimit};
}

NetSource::~NetSource()
{
    // The thread may be waiting for the server or for room; Abort ends both waits, without which
    // the join could hang.
    Abort();
    m_thread.join();
}

AudioError NetSource::FinishOpening(int bitRate)
{
    const std::lock_guard lock{m_mutex};
    if (m_readError == AudioError::None)
        m_readError = m_opening->Check();
    m_opening.reset();
    // The capacity may grow or shrink here, and the notification lets a download that waits for
    // room measure it again.
    m_capacity = CapacityFor(std::max(bitRate, m_statedBitRate));
    m_room.Notify();
    return m_readError;
}

void NetSource::Abort()
{
    const std::lock_guard lock{m_mutex};
    m_readError = AudioError::Cancelled;
    SetEvent(m_aborted.get());
    SetEvent(m_arrived.get());
    m_room.Notify();
}

std::size_t NetSource::Read(std::span<std::uint8_t> bytes)
{
    std::unique_lock lock{m_mutex};
    if (m_opening && m_readError == AudioError::None)
        m_readError = m_opening->Check();
    if (!AwaitData(lock))
        return 0;
    const std::int64_t offset = m_read;
    bytes = bytes.first(static_cast<std::size_t>(std::min<std::int64_t>(std::ssize(bytes), m_downloaded - offset)));

    // The ring needs no lock for the copy: Store writes no further than m_read + m_capacity, at
    // most 384 KB on, so 512 KB keep these bytes until m_read moves. A seek must not come in
    // between, or the count would be added to the new position.
    lock.unlock();
    const std::size_t count = m_store->Read(offset, bytes);
    lock.lock();
    m_read += static_cast<std::int64_t>(count);
    m_room.Notify();
    return count;
}

// False when there will be none.
bool NetSource::AwaitData(std::unique_lock<std::mutex>& lock)
{
    // With m_read at 200000 and a capacity of 64000, the wait lasts until 251200 bytes are
    // downloaded. Store may go up to 264000, so the mark can be reached; above 100 percent both
    // sides would wait for each other.
    if (m_read >= m_downloaded)
        m_awaited = m_read + (m_opening ? 1 : m_capacity * kRefillPercent / 100);
    while (m_awaited && m_downloaded < *m_awaited && !m_downloadEnd && m_readError == AudioError::None)
    {
        // Once open, the download's own limit bounds the wait.
        const Patience patience = m_opening.value_or(Patience{nullptr, std::chrono::hours{24}});
        lock.unlock();
        const AudioError error = patience.WaitFor(m_arrived.get());
        lock.lock();
        if (error != AudioError::None)
            m_readError = error;
    }
    m_awaited.reset();
    return m_read < m_downloaded && m_readError == AudioError::None;
}

bool NetSource::Seek(std::int64_t offset)
{
    const std::lock_guard lock{m_mutex};
    // With m_read at 600000 and a capacity of 64000, a write may reach 664000, so the ring is sure
    // to hold only what lies from 139712 on. An offset not yet downloaded is accepted, and the
    // next read waits for it.
    const std::int64_t latestWrite = std::max(m_downloaded, m_read + m_capacity); // one may be under way
    if (offset < 0 || (m_size == kUnknown && offset < latestWrite - kRingSize))
        return false;
    m_read = offset;
    m_room.Notify();
    return true;
}

std::int64_t NetSource::FilePosition(AudioFilePosition which) const
{
    const std::lock_guard lock{m_mutex};
    // Without a known size the capacity takes its place, so 48000 bytes waiting out of 64000 show
    // as three quarters. Once the download has ended, the buffer counts as full, since no more
    // will come.
    const std::int64_t end = m_size != kUnknown ? m_size : m_capacity;
    switch (which)
    {
    case BASS_FILEPOS_CURRENT:
        return std::min(m_read, m_downloaded);
    case BASS_FILEPOS_DOWNLOAD:
        return m_downloaded;
    case BASS_FILEPOS_BUFFER:
        return m_downloadEnd ? end : std::clamp<std::int64_t>(m_downloaded - m_read, 0, end);
    default:
        return end;
    }
}

bool NetSource::IsStalled() const
{
    const std::lock_guard lock{m_mutex};
    return m_awaited.has_value();
}

AudioError NetSource::Failure() const
{
    const std::lock_guard lock{m_mutex};
    return m_downloadEnd.value_or(AudioError::None);
}

std::optional<std::string> NetSource::TakeMetadata()
{
    const std::lock_guard lock{m_mutex};
    // Offsets count content without the metadata, as m_read does, so a text is held back until the
    // reader reaches its place.
    if (m_metadata.empty() || m_metadata.front().offset > m_read)
        return std::nullopt;
    std::string text = std::move(m_metadata.front().text);
    m_metadata.pop_front();
    return text;
}

void NetSource::Download(Patience::Duration silenceLimit)
{
    const Patience patience{m_aborted.get(), silenceLimit};
    Body& body = m_response.body;
    AudioError error = AudioError::None;
    while (error == AudioError::None)
    {
        // Queued before the content is stored, so that a reader cannot pass a text's offset before
        // the text is there. The first round handles what the opening left in the body.
        QueueMetadata(std::exchange(body.metadata, {}));
        const bool stored = Store(AsBytes(body.content));
        body.content.clear();
        error = stored ? m_response.ReceiveMore(patience) : AudioError::ConnectionLost;
    }
    m_response.connection.reset();

    // A broadcast has no proper end.
    if (error == AudioError::Ended)
        error = m_broadcast ? AudioError::ConnectionLost : AudioError::None;
    const std::lock_guard lock{m_mutex};
    // Set after a proper end too, as None: having a value is what keeps AwaitData from waiting on.
    m_downloadEnd = error;
    SetEvent(m_arrived.get());
}

void NetSource::QueueMetadata(std::vector<IcyMetadata> blocks)
{
    const std::lock_guard lock{m_mutex};
    for (IcyMetadata& block : blocks)
    {
        // The first one names the song that is already running.
        if (!std::exchange(m_hadMetadata, true))
            block.offset = 0;
        m_metadata.push_back(std::move(block));
        if (m_metadata.size() > kMostMetadata)
            m_metadata.pop_front();
    }
}

// Waits for room as need be. False when aborted, or when the disk is full.
bool NetSource::Store(ByteView bytes)
{
    std::unique_lock lock{m_mutex};
    while (!bytes.empty() && m_readError == AudioError::None)
    {
        const std::int64_t offset = m_downloaded;
        // The room is negative after a seek back or when the capacity has shrunk; the clamp makes
        // that an empty piece, and the thread waits.
        const std::int64_t room = m_size != kUnknown ? std::ssize(bytes) : m_read + m_capacity - offset;
        const ByteView piece =
            bytes.first(static_cast<std::size_t>(std::clamp<std::int64_t>(room, 0, std::ssize(bytes))));
        bytes = bytes.subspan(piece.size());

        lock.unlock();
        if (piece.empty())
            m_room.Wait();
        else if (!m_store->Append(offset, piece))
            return false;
        lock.lock();

        // Moved only after the append, so that a reader is never offered bytes that are not yet in
        // the store.
        m_downloaded += std::ssize(piece);
        if (m_awaited && m_downloaded >= *m_awaited)
            SetEvent(m_arrived.get());
    }
    return bytes.empty();
}

} // namespace ovra::audio
