// The core's own settings, by their names below "Ovra.Core.Settings.". An absent one reads as an empty text.
#pragma once

#include "Framework/Messages/HostClient.h"

namespace ovra {

// The settings that the configuration window writes and the start-up reads.
namespace core_setting {
inline constexpr std::wstring_view kAutoplay = L"Core.Autoplay";
inline constexpr std::wstring_view kAutoUpdate = L"Core.AutoUpdate";
inline constexpr std::wstring_view kAutoUpdateBeta = L"Core.AutoUpdateBeta";
inline constexpr std::wstring_view kCrossfade = L"Core.Crossfade";
inline constexpr std::wstring_view kCrossfadeTime = L"Core.CrossfadeTime";
inline constexpr std::wstring_view kOnTop = L"Core.OnTop";
inline constexpr std::wstring_view kShowInTaskbar = L"Core.ShowInTaskbar";
inline constexpr std::wstring_view kTrackTitleFormat = L"Core.TrackTitleFormat";
inline constexpr std::wstring_view kEqualizerOn = L"Equalizer.On";
inline constexpr std::wstring_view kCompressorOn = L"Equalizer.Compressor";
} // namespace core_setting

class CoreConfig
{
public:
    explicit CoreConfig(OvraCoreBase& core) : m_host(&core) {}

    std::wstring GetValue(std::wstring_view name) const;
    void SetValue(std::wstring_view name, std::wstring_view value) const;

    // Without regard to case.
    bool ValueEquals(std::wstring_view name, std::wstring_view text) const;

private:
    HostClient m_host;
};

// The text's number as a length of crossfade, from 100 to 10000 milliseconds.
int ClampCrossfadeTime(std::wstring_view text);

} // namespace ovra
