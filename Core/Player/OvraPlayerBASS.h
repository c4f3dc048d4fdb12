// The player on the audio library. It has two channels: one plays the current file, and the other holds the next one,
// opened ahead, or the previous one while it fades out. The library's threads only note what they see; the heartbeat
// starts, switches and ends tracks.
#pragma once

#include "Player/OvraPlayer.h"

#include "Player/ChannelEffects.h"
#include "Player/ChannelOpener.h"
#include "Player/LevelMeter.h"
#include "Player/SupportedFormats.h"

namespace ovra {

// Channel numbers are turned into slots in one place, Slot(), and the inline queries and commands
// act on the slot it returns, so none of them touches m_channels itself. The private overrides can
// be reached from outside only through the virtual calls of OvraPlayer.
class OvraPlayerBASS final : public OvraPlayer
{
public:
    OvraPlayerBASS();
    ~OvraPlayerBASS() override;

    int GetDeviceCount() const override;
    bool IsDeviceEnabled(int device) const override;
    std::wstring GetDeviceName(int device) const override;
    // The reference stays good for as long as the player lives, even after a later Load(), as
    // editions of the list are added but never removed or changed.
    const FormatList& GetSupportedFormats() const override { return m_formats.Get(); }

    int GetPosition(int channel = kCurrentChannel) const override;
    unsigned GetLength(const wchar_t* path, int channel = kCurrentChannel, bool* pending = nullptr) const override;
    // Frees what the slot holds but leaves the slot itself in m_channels, so that Slot() still has
    // something to return afterwards. The temporary pointer keeps the slot alive until Free()
    // returns.
    void StopChannel(int channel = kCurrentChannel) override { Slot(channel)->Free(); }
    bool HasError() const override { return Slot()->HasError(); }
    void ClearError() override { Slot()->ClearError(); }

    float GetLevelLeft() const override;
    float GetLevelRight() const override;
    void GetLevelBassMidTreble(float& bass, float& mid, float& treble) const override;
    bool GetOscilloscopeData(float* buffer, int count) const override;
    bool GetSpectrumData(float* buffer, unsigned kind) const override;

    bool IsCdTrack() const override { return Slot()->IsCdTrack(); }
    // Compares one kind with one value, as IsIcyStream() does, so a radio station gives false here
    // and at most one of the two is true.
    bool IsHttpStream() const override { return Slot()->GetKind() == ChannelKind::HttpStream; }
    bool IsIcyStream() const override { return Slot()->GetKind() == ChannelKind::IcyStream; }
    int GetBufferingPercent() const override { return Slot()->GetBufferPercent(); }
    std::uint32_t GetChannelHandle() const override { return Slot()->GetHandle(); }
    bool GetTrackInfo(const std::wstring& path, OvraTagInfo& tags, OvraServerInfo& server,
                      bool* pending = nullptr) const override;
    void CallWhenChannelOpened(std::function<void()> callback) override
    {
        m_opener.CallWhenOpened(std::move(callback));
    }

private:
    void OpenDevice() override;
    void CloseDevice() override;
    void OpenChannel(const std::wstring& path, int channel) override;
    // The library never gives out 0 as a valid handle, so 0 stands for a channel with nothing
    // open.
    bool HasChannel(int channel) const override { return Slot(channel)->GetHandle() != 0; }
    void FadeOutChannel(int channel) override;
    void StopFadingChannel() override;
    void PauseChannel(bool pause, int channel) override;
    void SeekChannel(unsigned milliseconds, int channel) override;
    void SetChannelVolume(float volume, int channel) override;
    void SetChannelBalance(float balance, int channel) override;
    void ApplyEffects() override;
    void ApplyEqualizer() override;
    void OnFileLoaded(const std::wstring& path) override;
    void UpdateChannels() override;
    void StartReadyChannel() override;

    void UpdateStreamInfo(const ChannelSlot& slot);
    void HandleEvents(ChannelSlot& slot);
    void UpdatePlayback();
    void BeginPlayback(ChannelSlot& slot);
    float ScaleLevel(float level) const;

    // Returns a shared owner rather than a reference, so a slot that is replaced in the array
    // meanwhile lives on until the caller lets go. Two calls may thus give different slots: code
    // that needs answers that belong together should keep one pointer. The resolved index must be
    // 0 or 1.
    std::shared_ptr<ChannelSlot> Slot(int channel = kCurrentChannel) const
    {
        return m_channels[ResolveChannel(channel)].Get();
    }

    // Declared before the opener, effects and meter, and so destroyed after them.
    Guarded<std::shared_ptr<ChannelSlot>> m_channels[2]; // never null
    ChannelOpener m_opener;
    ChannelEffects m_effects;
    LevelMeter m_meter;
    SupportedFormats m_formats;
};

} // namespace ovra
