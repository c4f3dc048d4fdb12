/*
 * Takes a reading of what a running process holds (memory, handles, GDI objects, windows, threads)
 * and tells whether such a reading contradicts itself. UsageOf asks the system for the process's
 * own figures and only converts the heap figures, which its caller supplies. The memory, handle
 * and GDI queries record a test failure when they go wrong, but do not stop the test, so a number
 * still comes back. Contradiction works on a finished reading alone and asks the system nothing.
 */
#include "Usage.h"

#include "Base/Handles.h"
#include "Support/Desktop.h"

#include <gtest/gtest.h>

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace ovra::test {
namespace {

// The cast comes before the division so that fractions survive: 1,572,864 bytes give 1.5.
double Megabytes(std::uint64_t bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

double PrivateMegabytesOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS memory{};
    EXPECT_TRUE(GetProcessMemoryInfo(process, &memory, sizeof memory));
    // This is the memory committed for the process alone, whether in RAM or paged out, so paging
    // does not move the figure.
    return Megabytes(memory.PagefileUsage);
}

int CountHandles(DWORD processId)
{
    // The vector is one raw buffer: the count stands in the first element, and the entries run on
    // from there across the elements after it. An element is larger than an entry, so 100,000
    // handles fit, counted over the whole system. With too many the query fails and the
    // expectation reports it.
    std::vector<SYSTEM_HANDLE_INFORMATION> table(100'000);
    const auto size = static_cast<ULONG>(std::span{table}.size_bytes());
    EXPECT_EQ(NtQuerySystemInformation(SystemHandleInformation, table.data(), size, nullptr), 0);
    return std::ranges::count(std::span{table[0].Handle, table[0].Count}, processId, &SYSTEM_HANDLE_ENTRY::OwnerPid);
}

// Under Wine each process has a table of its own, to which its environment block points. The layout is the 64-bit one.
int CountGdiObjects(HANDLE process)
{
    // Entries are copied raw from the other process, so the fields must keep their sizes and
    // order, 24 bytes in all.
    struct Entry
    {
        std::uint64_t object;
        std::uint32_t owner;
        std::uint16_t generation;
        std::uint8_t type; // 0 when the entry is free
        std::uint8_t flags;
        std::uint64_t userData;
    };
    constexpr std::size_t kTableOffset = 0xF8;

    PROCESS_BASIC_INFORMATION basics{};
    NtQueryInformationProcess(process, ProcessBasicInformation, &basics, sizeof basics, nullptr);
    // An address in the other process: it may be reckoned with here, but only ReadProcessMemory
    // can follow it.
    const char* const field = reinterpret_cast<const char*>(basics.PebBaseAddress) + kTableOffset;
    const void* address = nullptr;
    std::vector<Entry> table(0x10000);
    // The first read fetches the pointer to the table and the second follows it, so their order
    // matters.
    EXPECT_TRUE(ReadProcessMemory(process, field, &address, sizeof address, nullptr) &&
                ReadProcessMemory(process, address, table.data(), std::span{table}.size_bytes(), nullptr));

    // Wine keeps up to 64 window DCs for reuse, each with a region and a surface. Only more than that are a leak.
    constexpr std::uint8_t kSurface = 5;
    // Each surface, up to 64, stands for three objects to leave out. With 500 entries in use, 10
    // surfaces give 500 - 30 = 470, and 70 surfaces give 500 - 192 = 308.
    const auto cached = std::min<std::ptrdiff_t>(std::ranges::count(table, kSurface, &Entry::type), 64);
    return std::ranges::count_if(table, &Entry::type) - 3 * cached;
}

int CountWindows(DWORD processId)
{
    int count = 0;
    for (const HWND window : TopWindows())
    {
        if (ProcessOf(window) == processId)
            count += 1 + static_cast<int>(ChildWindows(window).size());
    }
    return count;
}

int CountThreads(DWORD processId)
{
    const UniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    // Thread32First fails unless the size is filled in beforehand.
    THREADENTRY32 thread{.dwSize = sizeof thread};
    int count = 0;
    // The snapshot holds the threads of every process, whatever id is passed to it, hence the
    // comparison with the owner.
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == processId;
    return count;
}

std::string Figure(const char* name, double megabytes)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s (%.1f MB)", name, megabytes);
    return text;
}

std::string Sentence(std::string text)
{
    if (!text.empty())
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
}

// Returns the first contradiction found, or an empty string. With 40 MB private and 55 MB spare it
// says that the spare room (55.0 MB) is larger than private memory (40.0 MB). Equal figures pass.
std::string ContradictionOf(const Usage& usage)
{
    const auto& [privateMegabytes, liveHeapMegabytes, spareHeapMegabytes, heapRegionMegabytes, handles, gdiObjects,
                 windows, threads] = usage;
    const struct
    {
        const char* name;
        double megabytes;
    } figures[] = {{"private memory", privateMegabytes},
                   {"the heaps' live blocks", liveHeapMegabytes},
                   {"the heaps' spare room", spareHeapMegabytes},
                   {"the heaps' regions", heapRegionMegabytes}};
    for (const auto& [name, megabytes] : figures)
    {
        // This has to come before the comparisons below: NaN compares false with everything and
        // would slip through them.
        if (!std::isfinite(megabytes) || megabytes < 0)
            return Figure(name, megabytes) + " cannot be right.";
    }
    if (handles < 0 || gdiObjects < 0 || windows < 0 || threads < 0)
        return "a count below zero cannot be right.";

    // The heaps are part of the private memory, and their spare blocks lie in their regions.
    const std::string spare = Figure("the heaps' spare room", spareHeapMegabytes);
    if (spareHeapMegabytes > privateMegabytes)
        return spare + " is larger than " + Figure("private memory", privateMegabytes) + ".";
    if (liveHeapMegabytes > privateMegabytes)
        return Figure("the heaps' live blocks", liveHeapMegabytes) + " are larger than " +
               Figure("private memory", privateMegabytes) + ".";
    if (spareHeapMegabytes > heapRegionMegabytes)
        return spare + " is larger than " + Figure("the heaps' regions", heapRegionMegabytes) + ".";
    return {};
}

} // namespace

std::string Usage::Contradiction() const
{
    return Sentence(ContradictionOf(*this));
}

// The values fill Usage by position, so their order must follow its fields. They are taken one
// after another, not at one instant, and the handle must allow querying the process and reading
// its memory.
Usage UsageOf(HANDLE process, const HeapUse& heaps)
{
    const DWORD id = GetProcessId(process);
    return {PrivateMegabytesOf(process),
            Megabytes(heaps.liveBytes),
            Megabytes(heaps.spareBytes),
            Megabytes(heaps.regionBytes),
            CountHandles(id),
            CountGdiObjects(process),
            CountWindows(id),
            CountThreads(id)};
}

} // namespace ovra::test
