// The body of an answer as a source of bytes, downloaded by a thread of its own.
//
// A file of known size is fetched as fast as it comes and kept whole, so it can seek. Anything else is endless: a few
// seconds of it are buffered, and the download waits while those are unread.
#pragma once

#include "Audio/Net/DownloadStore.h"
#include "Audio/Net/HttpClient.h"
#include "Audio/Source.h"
#include "Audio/Wakeup.h"
#include "Base/Handles.h"

#include <deque>
#include <mutex>
#include <thread>

namespace ovra::audio {

class NetSource final : public Source
{
public:
    // Until FinishOpening, reads wait with the opener's patience.
    NetSource(HttpResponse response, const Patience& opening, Patience::Duration silenceLimit);
    ~NetSource() override;

    // Sizes the buffer for the sound's bit rate, which may be 0. Answers what cut a read short meanwhile, if anything.
    AudioError FinishOpening(int bitRate);

    std::size_t Read(std::span<std::uint8_t> bytes) override;
    bool Seek(std::int64_t offset) override;
    std::int64_t Size() const override { return m_size; }
    bool IsRemote() const override { return true; }

    std::int64_t FilePosition(AudioFilePosition which) const override;
    bool IsStalled() const override;
    AudioError Failure() const override;
    std::optional<std::string> TakeMetadata() override;
    void Abort() override;

private:
    void Download(Patience::Duration silenceLimit);
    void QueueMetadata(std::vector<IcyMetadata> blocks);
    bool Store(ByteView bytes);
    bool AwaitData(std::unique_lock<std::mutex>& lock);

    HttpResponse m_response; // the download thread's
    const bool m_broadcast;
    const int m_statedBitRate;
    std::int64_t m_size = kUnknown;
    std::unique_ptr<DownloadStore> m_store;
    const UniqueHandle m_aborted{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const UniqueHandle m_arrived{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    Wakeup m_room;

    mutable std::mutex m_mutex;
    std::optional<Patience> m_opening;
    AudioError m_readError = AudioError::None; // ends all reading
    std::int64_t m_capacity;                   // a few seconds' worth
    std::int64_t m_read = 0;
    std::int64_t m_downloaded = 0;
    std::optional<std::int64_t> m_awaited;   // a read is waiting for the download to get here
    std::optional<AudioError> m_downloadEnd; // None for the proper end
    std::deque<IcyMetadata> m_metadata;
    bool m_hadMetadata = false;

    std::thread m_thread;
};

} // namespace ovra::audio
