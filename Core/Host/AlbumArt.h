// Album art as a bitmap: decoded from bytes, or found among the picture files beside a track. Any thread may ask.
#pragma once

#include "Base/Bytes.h"
#include "Base/Handles.h"

#include <optional>
#include <string_view>

namespace ovra {

struct Cover
{
    UniqueBitmap bitmap; // 32 bits a pixel, so it can be selected into any device context
    long width = 0;
    long height = 0;
};

// Nothing for what is no picture, or one of a size that no cover has.
std::optional<Cover> LoadPictureFromMemory(ByteView encoded);

// The first readable picture in the track's folder that has a customary name, or the album's.
std::optional<Cover> FindAlbumArt(std::wstring_view track, std::wstring_view album);

} // namespace ovra
