// Opening the audio library's channels from files, and measuring them in milliseconds. The handle 0 is harmless
// everywhere: it measures 0.
#pragma once

#include "Audio/OvraAudio.h"

#include <optional>
#include <string>

namespace ovra {

// As a sampled file or CD track, else as a module. 0 on failure; BASS_StreamFree frees either kind.
AudioHandle OpenFileChannel(const std::wstring& path, std::uint32_t flags);

// The length of a file that is not being played: 0 for one that cannot be played, nothing for one that could not be
// read, which may be read later.
std::optional<unsigned> MeasureFile(const std::wstring& path);

unsigned GetChannelPosition(AudioHandle channel);
unsigned GetChannelLength(AudioHandle channel);
std::int64_t MillisecondsToBytes(AudioHandle channel, unsigned milliseconds);

// Bit/s in whole kbit/s: the size over the length, or without a length what has been decoded over what has played.
int EstimateBitrate(AudioHandle channel);

} // namespace ovra
