// Reads the "key=value" lines of the audio library's tag lists into a record.
#pragma once

#include "OvraTags/OvraTagInfo.h"

#include <string_view>

namespace ovra {

// A line whose key is not known changes nothing.
void ParseTagLine(std::string_view line, OvraTagInfo& record);

} // namespace ovra
