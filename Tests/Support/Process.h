// A Windows program started by a test.
#pragma once

#include "Base/Handles.h"

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace ovra::test {

// The folder of the test program, which is the build's program folder.
std::filesystem::path BuildFolder();

// How many threads and handles the test program has now.
int CountOwnThreads();
int CountOwnHandles();

// Variables that a program gets on top of, or instead of, the test program's own, on its Windows side and on its
// Unix side under Wine. Wine's CreateProcess hands a new process the Unix environment of the one that starts it,
// whatever Windows environment it is given, so a program with variables of its own is started by a starter that the
// build machine started with them (`env NAME=VALUE... wine ProgramStarter.exe ...`): Wine makes the starter's
// Windows environment from its Unix one, and the program inherits both.
using Environment = std::map<std::wstring, std::wstring>;

// The process is ended with this object, if it is still running then.
class Process
{
public:
    // Arguments are quoted where they need it.
    explicit Process(const std::filesystem::path& program, const std::vector<std::wstring>& arguments = {},
                     const Environment& environment = {});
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
