// What a process holds of the system. Wine answers 0 to the usual questions about handles and GDI objects, so these
// are counted in the system's own tables.
#pragma once

#include "Base/Win32.h"

namespace ovra::test {

struct Usage
{
    double privateMegabytes = 0;
    int handles = 0;
    int gdiObjects = 0;
    int windows = 0;
    int threads = 0;
};

Usage UsageOf(HANDLE process);

} // namespace ovra::test
