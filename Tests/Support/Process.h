// A Windows program started by a test.
#pragma once

#include "Base/Handles.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace ovra::test {

// The folder of the test program, which is the build's program folder.
std::filesystem::path BuildFolder();

// How many threads and handles the test program has now.
int CountOwnThreads();
int CountOwnHandles();

// The process is ended with this object, if it is still running then.
class Process
{
public:
    // Arguments are quoted where they need it.
    explicit Process(const std::filesystem::path& program, const std::vector<std::wstring>& arguments = {});
    ~Process() { Kill(); }

    HANDLE Handle() const { return m_process.get(); }
    DWORD Id() const { return GetProcessId(Handle()); }
    bool IsRunning() const { return WaitForSingleObject(Handle(), 0) == WAIT_TIMEOUT; }

    // The exit code, or nothing if it does not end in time.
    std::optional<DWORD> WaitForExit() const;

    // Ends it at once, as a power cut would.
    void Kill() const;

private:
    UniqueHandle m_process;
};

} // namespace ovra::test
