// Reads a file's tags with the first of four readers that accepts it: TagLib's formats, a module's name, MP4 metadata,
// and the tag lists of the audio library.
#pragma once

#include "Base/Win32.h"
#include "OvraTags/OvraTagInfo.h"

#include <optional>
#include <string>

namespace ovra {

struct TagReading
{
    std::optional<OvraTagInfo> tags;
    // Without tags: ERROR_SUCCESS for a file that was read and has none, else the system's error of reading it.
    DWORD error = ERROR_SUCCESS;
};

TagReading ReadTags(const std::wstring& path);

} // namespace ovra
