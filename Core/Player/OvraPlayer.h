// The player as the core sees it: the play state and its rules (play, pause, stop, fades, the queued file), written in
// terms of two channels that an implementation supplies. A new player is in its reset state.
//
// Everything that changes the player belongs to the interface thread. The const operations, GetLength and GetTrackInfo
// among them, may be called from any thread and never wait for the interface thread.
#pragma once

#include "Framework/Messages/PlayerMessages.h"
#include "OvraTags/OvraTagInfo.h"
#include "Player/Guarded.h"
#include "Player/OvraServerInfo.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ovra {

inline constexpr wchar_t kDefaultTitleFormat[] =
    L"%IFV1(%ITRM(%ARTI),%ITRM(%ARTI))%IFV1(%ITRM(%TITL),%IFV1(%ITRM(%ARTI), - ))%IFV1(%ITRM(%TITL),%ITRM(%TITL))";

class OvraPlayer
{
public:
    static constexpr int kCurrentChannel = -1; // otherwise a channel is 0 or 1
    static constexpr int kBandCount = 10;
    using Bands = std::array<int, kBandCount>; // 0 to 100 each; 50 is flat

    virtual ~OvraPlayer() = default;

    // The device. An output setting is changed by Shutdown, its setter, Initialise and Reload.
    void Initialise();
    void Shutdown();
    void Reload();
    virtual int GetDeviceCount() const = 0; // device 0 is the no-sound device
    virtual bool IsDeviceEnabled(int device) const = 0;
    virtual std::wstring GetDeviceName(int device) const = 0;
    // The list is never changed once it has been handed out, and lives as long as the player.
    virtual const FormatList& GetSupportedFormats() const = 0;

    // Output settings. Mix rate, output, speaker mode and buffer size are only kept, for the options page.
    void SetDriver(int device) { m_driver = device; }
    void SetOutputMono(bool mono) { m_outputMono = mono; }
    void Set32BitMixing(bool on) { m_32BitMixing = on; }
    void SetSoftwareMixing(bool on) { m_softwareMixing = on; }
    void SetMixRate(int hertz) { m_mixRate = hertz; }
    void SetOutput(int output) { m_output = output; }
    void SetSpeakerMode(int mode) { m_speakerMode = mode; }
    void SetBufferSize(int size) { m_bufferSize = size; }
    int GetDriver() const { return m_driver; }
    bool GetOutputMono() const { return m_outputMono; }
    bool Get32BitMixing() const { return m_32BitMixing; }
    bool GetSoftwareMixing() const { return m_softwareMixing; }
    int GetMixRate() const { return m_mixRate; }
    int GetOutput() const { return m_output; }
    int GetSpeakerMode() const { return m_speakerMode; }
    int GetBufferSize() const { return m_bufferSize; }

    // The current and the next file. A bare name is appended to `folder`, which ends with its separator.
    void SetFile(std::wstring_view path, std::wstring_view folder, bool resetSeek);
    void QueueNext(std::wstring_view path, std::wstring_view folder);
    std::wstring GetFile() const { return m_file.Get(); }
    // The length of the current file in milliseconds, once a question about it has had its answer, for the displays,
    // which ask on every frame: the disk is asked once a file. None until then.
    std::optional<unsigned> GetKnownLength() const;

    // Transport. Times are milliseconds.
    void Play();
    bool Pause(); // toggles; false when it resumed
    void Stop();
    void FadeOutAndStop() { m_fadeOutAndStop = true; }
    void SetStopAfterCurrent(bool stop) { m_stopAfterCurrent = stop; }
    bool GetStopAfterCurrent() const { return m_stopAfterCurrent; }
    void SetPosition(unsigned milliseconds);
    virtual int GetPosition(int channel = kCurrentChannel) const = 0;
    // The length of any file, or with a null path of what the channel holds; 0 when it is not known. `pending`, when
    // given, tells whether the file is still being read, and so is to be asked about again.
    virtual unsigned GetLength(const wchar_t* path, int channel = kCurrentChannel, bool* pending = nullptr) const = 0;
    // Closes the channel's file, or cancels its opening, and leaves the play mode alone.
    virtual void StopChannel(int channel = kCurrentChannel) = 0;

    void SetCrossfade(bool on) { m_crossfade = on; }
    bool GetCrossfade() const { return m_crossfade; }
    void SetCrossfadeTime(int milliseconds) { m_crossfadeTime = milliseconds; }
    int GetCrossfadeTime() const { return m_crossfadeTime; }

    // The heartbeat, every 25 ms, and what the core looks at after each one.
    void Update();

    // A channel that is ready starts at once rather than at the next heartbeat. The callback is called on another
    // thread when an opening has ended, and is to lead the interface thread to StartOpenedChannel. An opening that the
    // player has given up on may call it even after the player has gone, so it owns what it uses.
    virtual void CallWhenChannelOpened(std::function<void()> callback) = 0;
    void StartOpenedChannel();
    bool HasInfoChanged() const { return m_infoChanged; }
    void ClearInfoChanged() { m_infoChanged = false; }
    bool TakeTrackAdvanced() { return std::exchange(m_trackAdvanced, false); }
    bool TakePrefetchRequest() { return std::exchange(m_prefetchRequest, false); }
    virtual bool HasError() const = 0;
    virtual void ClearError() = 0;

    PlayMode GetPlayMode() const { return m_playMode; }
    bool IsPlaying() const { return m_playMode == PlayMode::Playing; }
    bool IsPaused() const { return m_playMode == PlayMode::Paused; }
    bool IsStopped() const { return m_playMode == PlayMode::Stopped; }
    bool HasEnded() const { return m_ended; }

    // Sound. Values outside their range are clamped.
    void SetVolume(float volume, int channel = kCurrentChannel); // 0 to 1
    void SetBalance(float balance);                              // -1 (left) to 1 (right)
    void SetMute(bool muted);
    void ToggleMute() { SetMute(!m_muted); }
    float GetVolume() const { return m_volume; }
    float GetBalance() const { return m_balance; }
    bool IsMuted() const { return m_muted; }

    void SetEqualizer(std::span<const int, kBandCount> bands);
    void GetEqualizer(std::span<int, kBandCount> bands) const;
    void EnableEqualizer(bool on);
    void EnableCompressor(bool on); // it acts only while the equaliser is on
    bool IsEqualizerEnabled() const { return m_equalizerEnabled; }
    bool IsCompressorEnabled() const { return m_compressorEnabled; }
    static constexpr float GetEqualizerBandFrequency(int band) { return static_cast<float>(32 << band); }

    // What is being heard, for meters and visualisations. Levels run from 0 to 1.
    virtual float GetLevelLeft() const = 0;
    virtual float GetLevelRight() const = 0;
    void GetLevels(float& left, float& right) const;
    virtual void GetLevelBassMidTreble(float& bass, float& mid, float& treble) const = 0;
    virtual bool GetOscilloscopeData(float* buffer, int count) const = 0;
    // Kind 0 to 4 writes 256 << kind magnitudes; any other kind fails.
    virtual bool GetSpectrumData(float* buffer, unsigned kind) const = 0;

    // What is playing.
    int GetBitrate() const { return m_bitrate; }     // bit/s
    int GetFrequency() const { return m_frequency; } // Hz
    bool IsMono() const { return m_audioChannels == 1; }
    bool IsStereo() const { return m_audioChannels > 1; }
    virtual bool IsCdTrack() const = 0;
    virtual bool IsHttpStream() const = 0;
    virtual bool IsIcyStream() const = 0;
    bool IsNetStream() const { return IsHttpStream() || IsIcyStream(); }
    virtual int GetBufferingPercent() const = 0;
    virtual std::uint32_t GetChannelHandle() const = 0;

    // Fills the records for any file, or for the stream on the current channel. The caller sets `tags.path` first.
    // `pending`, when given, tells whether the file is still being read: what was filled is then only what was known.
    virtual bool GetTrackInfo(const std::wstring& path, OvraTagInfo& tags, OvraServerInfo& server,
                              bool* pending = nullptr) const = 0;
    void SetTitleFormat(std::wstring_view format);

protected:
    // What an implementation supplies. A channel is 0 or 1 here.
    virtual void OpenDevice() = 0;
    virtual void CloseDevice() = 0;
    virtual void OpenChannel(const std::wstring& path, int channel) = 0;
    virtual bool HasChannel(int channel) const = 0;
    virtual void FadeOutChannel(int channel) = 0;
    virtual void StopFadingChannel() = 0;
    virtual void PauseChannel(bool pause, int channel) = 0;
    virtual void SeekChannel(unsigned milliseconds, int channel) = 0;
    virtual void SetChannelVolume(float volume, int channel) = 0; // silent while muted
    virtual void SetChannelBalance(float balance, int channel) = 0;
    virtual void ApplyEffects() = 0;
    virtual void ApplyEqualizer() = 0;
    virtual void OnFileLoaded(const std::wstring& path) = 0;
    virtual void UpdateChannels() = 0;
    virtual void StartReadyChannel() = 0; // the part of UpdateChannels that starts a pending track

    // What an implementation reports from UpdateChannels, as the current track goes by.
    void OnPlaybackStarted();
    void OnPrefetchPoint() { m_prefetchRequest = true; }
    bool OnHandOverPoint(); // whether the track was left there
    void OnTrackEnd();
    void SetStreamInfo(int bitrate, int frequency, int audioChannels);
    void MarkInfoChanged() { m_infoChanged = true; }

    bool IsInitialised() const { return m_initialised; }
    bool IsStartPending() const { return m_startPending; }
    unsigned TakePendingSeek() { return std::exchange(m_pendingSeek, 0); }
    float GetFadedVolume() const;
    int CurrentChannel() const { return m_currentChannel; }
    int OtherChannel() const { return 1 - m_currentChannel; }
    int ResolveChannel(int channel) const { return channel == 0 || channel == 1 ? channel : CurrentChannel(); }
    std::wstring GetTitleFormat() const { return m_titleFormat.Get(); }
    // What an implementation tells of a length that it has found, for GetKnownLength.
    void KeepLength(const std::wstring& path, unsigned length) const;

private:
    static constexpr int kFullLevel = 100;

    void OpenCurrentFile();
    void StartOnOtherChannel();
    bool AdvanceToQueued();
    void ForgetQueuedFile();
    void CancelFades();
    void StepPauseFade();
    void StepFadeOutAndStop();

    std::atomic<bool> m_initialised = false;
    std::atomic<int> m_driver = -1; // the system's default device
    std::atomic<bool> m_outputMono = false;
    std::atomic<bool> m_32BitMixing = true;
    std::atomic<bool> m_softwareMixing = false;
    std::atomic<int> m_mixRate = 0;
    std::atomic<int> m_output = 0;
    std::atomic<int> m_speakerMode = 0;
    std::atomic<int> m_bufferSize = 0;

    Guarded<std::wstring> m_file;
    struct KnownLength
    {
        std::wstring file;
        unsigned length = 0;
    };
    mutable Guarded<std::optional<KnownLength>> m_knownLength; // of the current file, or of one before
    Guarded<std::wstring> m_titleFormat{kDefaultTitleFormat};
    std::atomic<PlayMode> m_playMode = PlayMode::Stopped;
    std::atomic<int> m_currentChannel = 0;
    std::atomic<bool> m_ended = false;
    std::atomic<bool> m_infoChanged = false;
    std::atomic<bool> m_stopAfterCurrent = false;
    std::atomic<bool> m_crossfade = true;
    std::atomic<int> m_crossfadeTime = 1000;

    std::atomic<float> m_volume = 1.0f;
    std::atomic<float> m_balance = 0.0f;
    std::atomic<bool> m_muted = false;
    Guarded<Bands> m_bands{{50, 50, 50, 50, 50, 50, 50, 50, 50, 50}};
    std::atomic<bool> m_equalizerEnabled = false;
    std::atomic<bool> m_compressorEnabled = false;

    std::atomic<int> m_bitrate = 0;
    std::atomic<int> m_frequency = 0;
    std::atomic<int> m_audioChannels = 0;

    // The interface thread's own.
    std::wstring m_queuedFile;
    unsigned m_pendingSeek = 0;  // where the current file starts once it is open
    bool m_startPending = false; // the current channel has yet to sound
    bool m_trackAdvanced = false;
    bool m_prefetchRequest = false;
    int m_fadeLevel = kFullLevel; // per cent of the volume
    int m_fadeTarget = kFullLevel;
    bool m_fading = false;
    bool m_fadeOutAndStop = false;
};

} // namespace ovra
