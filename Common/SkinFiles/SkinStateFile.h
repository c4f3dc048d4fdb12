// The format of the ".ost" files, in which objects marked "save_state" outlast a change of skin and a restart.
#pragma once

#include "Base/Bytes.h"

#include <string>

namespace ovra {

struct SkinStateRecord
{
    std::uint32_t index = 0; // the object's place in the skin, unless the record has an id
    bool visible = false;
    bool fadedOut = false;
    int frame = 0; // these three are an animation's
    bool paused = true;
    bool reverse = false;
    float opacity = 0; // the one it is fading to
    std::wstring id;

    bool operator==(const SkinStateRecord&) const = default;
};

using SkinState = std::vector<SkinStateRecord>;

namespace SkinStateFile {

// The sound records before the first break; none for a file of another kind or an older version.
SkinState Parse(ByteView bytes);
Bytes Format(const SkinState& state);

} // namespace SkinStateFile
} // namespace ovra
