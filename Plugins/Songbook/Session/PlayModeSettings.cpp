/*
 * Keeps random as one flag and repeat as two in the component's settings, with no copy held here,
 * so a change made there counts at the next read.
 */
#include "Songbook/Session/PlayModeSettings.h"

namespace ovra {
namespace {

constexpr std::wstring_view kRandomKey = L"RandomPlaylist";
constexpr std::wstring_view kRepeatPlaylistKey = L"RepeatPlaylist";
constexpr std::wstring_view kRepeatTrackKey = L"RepeatTrack";

} // namespace

bool GetRandomMode(const ComponentConfig& config)
{
    return config.ValueEquals(kRandomKey, L"true");
}

void SetRandomMode(ComponentConfig& config, bool random)
{
    config.SetBool(kRandomKey, random);
}

RepeatMode GetRepeatMode(const ComponentConfig& config)
{
    // The playlist flag is looked at first, so it wins if both are true; neither true means off.
    if (config.ValueEquals(kRepeatPlaylistKey, L"true"))
        return RepeatMode::Playlist;
    return config.ValueEquals(kRepeatTrackKey, L"true") ? RepeatMode::Track : RepeatMode::Off;
}

void SetRepeatMode(ComponentConfig& config, RepeatMode mode)
{
    // Both flags are written each time: going from playlist to track stores false, then true, and
    // leaves no stale flag to win in GetRepeatMode.
    config.SetBool(kRepeatPlaylistKey, mode == RepeatMode::Playlist);
    config.SetBool(kRepeatTrackKey, mode == RepeatMode::Track);
}

void CycleRepeatMode(ComponentConfig& config)
{
    const RepeatMode mode = GetRepeatMode(config);
    if (mode == RepeatMode::Playlist)
        SetRepeatMode(config, RepeatMode::Track);
    else
        SetRepeatMode(config, mode == RepeatMode::Track ? RepeatMode::Off : RepeatMode::Playlist);
}

} // namespace ovra
