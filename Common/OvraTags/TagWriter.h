// Stores the seven standard fields in a file of one of TagLib's formats. The work is done on a copy, which then takes
// the file's place, so that the music survives a full disk or a crash.
#pragma once

#include "OvraTags/OvraTagInfo.h"

#include <string>

namespace ovra {

bool WriteTagLibTags(const std::wstring& path, const OvraTagInfo& record);

} // namespace ovra
