// Each thread that calls the library has a tag record of its own, so that a read which waits for a slow file holds up
// no other thread. Within a thread the record behaves as the library's one record: each call sees what the calls
// before it on that thread left. A record is made at its thread's first call that needs one, and freed as the thread
// ends.
#pragma once

#include "OvraTags/OvraTagInfo.h"

namespace ovra {

struct TagRecord
{
    OvraTagInfo info;
    bool valid = false; // only after a read that succeeded, until the next read or reset
};

// The calling thread's record, or null while it has none, which counts as empty and not valid.
TagRecord* FindOwnRecord() noexcept;

// The calling thread's record, made when it has none. Throws when there is no memory for it.
TagRecord& OwnRecord();

} // namespace ovra
