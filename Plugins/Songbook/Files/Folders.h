// Whether a path is a folder, asked of the disk. A share that has stopped answering may never say, so the interface
// thread asks only about a name that nothing else explains, and the loader asks about what the user adds.
#pragma once

#include <functional>
#include <string>

namespace ovra {

bool IsFolderOnDisk(const std::wstring& path);

// Lets a test see each question, with its path, on the thread that asks it, before it is asked.
void WatchFolderChecks(std::function<void(const std::wstring& path)> watch);

} // namespace ovra
