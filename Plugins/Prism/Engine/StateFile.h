// The ".ost" files of version 4, in which objects marked "save_state" outlast a change of skin and a restart.
#pragma once

#include "Base/Bytes.h"

namespace ovra::v4 {

struct StateRecord
{
    std::uint32_t index = 0; // the object's place in the skin
    bool visible = false;
    bool fadedOut = false;
    int frame = 0; // an animation's

    bool operator==(const StateRecord&) const = default;
};

// The records before the first break; none for a file of another kind or version.
std::vector<StateRecord> ParseStateFile(ByteView bytes);
Bytes FormatStateFile(const std::vector<StateRecord>& records);

// Later interfaces keep files of the same name and magic. They are neither read nor replaced.
bool IsNewerStateFile(ByteView bytes);

} // namespace ovra::v4
