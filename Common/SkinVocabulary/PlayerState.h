// What a skin knows of the player: what its window tells it on every tick, and what it asks for itself.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"

#include <string>

namespace ovra {

// The states that indicator layers follow.
struct IndicatorStates
{
    bool stopped = false;
    bool playing = false;
    bool paused = false;
    bool random = false;
    bool repeatAll = false;
    bool repeatTrack = false;
    bool repeatOff = false;
    bool crossfade = false;
    bool stereo = false;
    bool mono = false;
    bool mute = false;
    bool webStream = false;
    bool localFile = false;
    bool cdTrack = false;
    bool equalizer = false;
    bool compressor = false;
};

struct TrackInfo
{
    std::wstring displayText; // in the user's title format
    std::wstring title;
    std::wstring artist;
    std::wstring album;
    std::wstring year;
    std::wstring genre;
    std::wstring comment;
    std::wstring number;

    bool operator==(const TrackInfo&) const = default;
};

struct TimeTexts
{
    std::wstring current; // elapsed or remaining, as the user has chosen
    std::wstring elapsed;
    std::wstring remaining;
    std::wstring total;
};

// The core only takes the equaliser whole, so a change reads it, alters it and writes it back.
struct EqualizerState
{
    EqualizerBands bands{50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    bool enabled = false;
    bool compressor = true;
};

TimeTexts QueryTimeTexts(const HostClient& host);
EqualizerState ReadEqualizer(const HostClient& host);
void WriteEqualizer(const HostClient& host, EqualizerState state);

} // namespace ovra
