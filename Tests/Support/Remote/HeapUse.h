// What the heaps of the calling process hold. No other process can walk them.
#pragma once

#include "Base/Win32.h"

#include <cstdint>
#include <span>

namespace ovra::test {

struct HeapUse
{
    std::uint64_t liveBytes;
    std::uint64_t spareBytes;  // freed, but kept by the heap for the next request
    std::uint64_t regionBytes; // committed in the heaps' regions, which hold the spare blocks and the small live ones
};

inline HeapUse MeasureHeaps()
{
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(std::size(heaps), heaps);

    HeapUse use{};
    for (const HANDLE heap : std::span{heaps, count <= std::size(heaps) ? count : 0})
    {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
        {
            if (entry.wFlags & PROCESS_HEAP_REGION)
                use.regionBytes += entry.Region.dwCommittedSize;
            else if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                use.liveBytes += entry.cbData;
            else if (!(entry.wFlags & (PROCESS_HEAP_REGION | PROCESS_HEAP_UNCOMMITTED_RANGE)))
                use.spareBytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return use;
}

} // namespace ovra::test
