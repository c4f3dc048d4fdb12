// Plays one track of an audio CD from its raw sectors.
#pragma once

#include "Audio/Decode/Decoder.h"
#include "Base/Bytes.h"

#include <memory>
#include <optional>

namespace ovra::audio {

inline constexpr std::size_t kCdSectorSize = 2352;

class CdDrive
{
public:
    virtual ~CdDrive() = default;

    // The drive's answer to READ TOC, with addresses in minutes, seconds and frames. Empty without a disc.
    virtual Bytes ReadTableOfContents() = 0;

    // Fills a whole number of sectors.
    virtual bool ReadSectors(int firstSector, std::span<std::uint8_t> bytes) = 0;
};

struct CdTrackName
{
    wchar_t drive;
    int number; // from 1
};

// From "X:\TrackNN.cda".
std::optional<CdTrackName> ParseCdTrackName(std::wstring_view path);

// Null unless the disc has an audio track of that number.
std::unique_ptr<Decoder> OpenCdTrack(std::unique_ptr<CdDrive> drive, int number);

} // namespace ovra::audio
