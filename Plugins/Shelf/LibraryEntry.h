// One playlist, address or CD drive of the library.
#pragma once

#include "Shelf/LibraryRules.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace ovra {

struct LibraryEntry : std::enable_shared_from_this<LibraryEntry>
{
    LibraryEntry(std::wstring entryPath, std::wstring name, bool drive)
        : path(std::move(entryPath)), displayName(std::move(name)), isDrive(drive), exists(!HasScheme(path))
    {}

    const std::wstring path;
    const std::wstring displayName;
    const bool isDrive;

    // A file counts as present until its row comes into view. Then the scanner asks the disk, so that painting never
    // waits for one; while a check has not answered, the entry stays as it was.
    std::atomic<bool> exists;
    std::atomic<bool> checking = false;              // a check of it is queued or out, and no other is queued meanwhile
    std::chrono::steady_clock::time_point nextCheck; // the window's own
};

// The scanner may still be looking at an entry that the user has just removed.
using SharedEntry = std::shared_ptr<LibraryEntry>;

} // namespace ovra
