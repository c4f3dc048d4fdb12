// Reads a file's tags with the first of four readers that accepts it: TagLib's formats, a module's name, MP4 metadata,
// and the tag lists of the audio library.
#pragma once

#include "OvraTags/OvraTagInfo.h"

#include <optional>
#include <string>

namespace ovra {

std::optional<OvraTagInfo> ReadTags(const std::wstring& path);

} // namespace ovra
