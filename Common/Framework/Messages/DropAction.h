// Which word carries a file that was dropped on a window.
#pragma once

#include "Framework/Messages/PlaylistMessages.h"

namespace ovra {

constexpr const Action& DropAction(bool oneOfSeveral, bool enqueue)
{
    namespace Drop = msg::DragDrop;
    if (oneOfSeveral)
        return enqueue ? Drop::kMultiFilesEnqueue : Drop::kMultiFiles;
    return enqueue ? Drop::kFileEnqueue : Drop::kFile;
}

} // namespace ovra
