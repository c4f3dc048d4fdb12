// What a process holds of the system. Wine answers 0 to the usual questions about handles and GDI objects, so these
// are counted in the system's own tables.
#pragma once

#include "Base/Win32.h"
#include "Remote/HeapUse.h"

#include <string>

namespace ovra::test {

struct Usage
{
    // Wine's heap gives memory back only from the end of a region, so the room between live blocks grows by megabytes
    // while the program holds no more than before. The rest is what it does hold, in the heaps and outside them.
    double HeldMegabytes() const { return privateMegabytes - spareHeapMegabytes; }

    // What makes the reading one that cannot be right, such as spare room larger than the heaps or than all the
    // private memory, which would make the held figure look small or even negative; empty when there is nothing.
    std::string Contradiction() const;

    double privateMegabytes = 0;
    double liveHeapMegabytes = 0;
    double spareHeapMegabytes = 0;
    double heapRegionMegabytes = 0;
    int handles = 0;
    int gdiObjects = 0;
    int windows = 0;
    int threads = 0;
};

Usage UsageOf(HANDLE process, const HeapUse& heaps);

} // namespace ovra::test
