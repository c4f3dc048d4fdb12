// One opening of one track: opened by a worker, played and freed by the interface thread, and asked about by any
// thread. Every opening has a record of its own, so a worker that comes late can only touch one that nobody plays.
// The path, the kind and a stream's tags outlive Free, for the title of a stopped player.
#pragma once

#include "Audio/OvraAudio.h"
#include "Base/Handles.h"
#include "Player/HandOverPoints.h"
#include "Player/StreamTags.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace ovra {

enum class ChannelKind
{
    File, // also a module or a CD track
    HttpStream,
    IcyStream,
};

enum class ChannelOpenState
{
    Opening,
    Ready,
    Idle, // nothing is open: never opened, freed, or failed
};

class ChannelSlot
{
public:
    // What has happened since the heartbeat last looked. The audio library's callbacks do no more than note it.
    enum Event : unsigned
    {
        kPrefetchPoint = 1 << 0,
        kHandOverPoint = 1 << 1,
        kEnd = 1 << 2,
        kInfoChanged = 1 << 3,
    };

    ChannelSlot() = default;
    explicit ChannelSlot(std::wstring path); // Opening, until a worker has called Open
    ~ChannelSlot() { Free(); }

    // On the worker. Waits for the disk or the server.
    void Open(std::uint32_t sampleFlags);
    // Takes a channel of this record's file that was opened for it, paused; false when the record has been freed
    // meanwhile, and the channel is still the caller's. 0 is a channel that could not be opened.
    bool Adopt(AudioHandle channel);

    // On the interface thread.
    void Free(); // never waits for Open, whose result is dropped
    void SetEndSyncs(std::optional<HandOverPoints> points);
    void UpdateNetBuffer();
    void ResetTrackTags();
    unsigned TakeEvents() { return m_events.exchange(0); }
    void ClearError() { m_error = false; }
    void Fail();                      // frees the channel and raises the error flag
    void StartFadeOut(bool deferred); // a deferred fade counts from its first step
    void FadeStep(int length, float volume);
    bool IsFading() const { return m_fading; }
    float GetFadeGain() const { return m_fadeGain; }

    // On any thread.
    const std::wstring& GetPath() const { return m_path; }
    AudioHandle GetHandle() const { return m_handle; } // 0 unless Ready
    ChannelOpenState GetOpenState() const { return m_openState; }
    ChannelKind GetKind() const { return m_kind; }
    bool IsNetStream() const { return m_kind != ChannelKind::File; }
    bool IsCdTrack() const { return m_cdTrack; }
    bool HasError() const { return m_error; }
    bool IsPrebuffered() const;
    int GetBufferPercent() const { return m_bufferPercent; }
    int GetBitrate() const;
    StreamTags GetStreamTags() const;
    std::wstring GetStatusText() const; // goes in front of a net stream's title

private:
    AudioHandle OpenNetStream(std::uint32_t sampleFlags);
    void ReadFirstTags(AudioHandle channel);
    bool Publish(AudioHandle channel);
    void ParseTags(const char* block, bool alwaysReport);
    void SetStatusText(std::wstring text);

    template <Event event>
    static void EventSyncProc(AudioHandle sync, AudioHandle channel, std::uint32_t data, void* slot);
    static void MetaSyncProc(AudioHandle sync, AudioHandle channel, std::uint32_t data, void* slot);
    static void OggChangeSyncProc(AudioHandle sync, AudioHandle channel, std::uint32_t data, void* slot);
    static void StreamStatusProc(const void* buffer, std::uint32_t length, void* slot);

    const std::wstring m_path;
    const bool m_cdTrack = false;
    const UniqueHandle m_cancelEvent;
    std::atomic<ChannelKind> m_kind = ChannelKind::File;
    std::atomic<unsigned> m_events = 0;
    std::atomic<int> m_bufferPercent = 0;
    std::atomic<bool> m_error = false;

    mutable std::mutex m_mutex; // guards this group; the two atomics may be read without it
    std::atomic<ChannelOpenState> m_openState = ChannelOpenState::Idle;
    std::atomic<AudioHandle> m_handle = 0;
    StreamTags m_tags;
    std::wstring m_statusText;

    bool m_fading = false;
    std::optional<unsigned> m_fadeStart; // the channel's position, in milliseconds
    float m_fadeGain = 1.0f;
};

} // namespace ovra
