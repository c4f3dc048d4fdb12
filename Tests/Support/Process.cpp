#include "Support/Process.h"

#include "Base/Encoding.h"
#include "Base/File.h"
#include "Support/HostTools.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

namespace ovra::test {
namespace {

// Backslashes are plain, except that those before a quote are doubled.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == argument.npos)
        return argument;

    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t unit : argument)
    {
        if (unit == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = unit == L'\\' ? backslashes + 1 : 0;
        quoted += unit;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

// CreateProcess would hand the program the test's own Unix environment, so a starter of the build machine's side
// gets the variables and starts the program as its child.
UniqueHandle StartWithEnvironment(const std::wstring& line, const Environment& environment)
{
    Command command{"env"};
    for (const auto& [name, value] : environment)
        command.emplace_back(WideToUtf8(name + L"=" + value));
    const TempFolder folder;
    const std::filesystem::path told = folder / "handle";
    const std::filesystem::path here = std::filesystem::current_path();
    const Command start{"wine",
                        WideToUtf8((BuildFolder() / L"ProgramStarter.exe").wstring()),
                        GetCurrentProcessId(),
                        WideToUtf8(told.wstring()),
                        WideToUtf8(here.wstring()),
                        WideToUtf8(line)};
    command.insert(command.end(), start.begin(), start.end());
    // Now and then, on a busy machine, Wine's launcher started from inside a Wine program ends with 1, none of the
    // starter's own answers, and hands the test no handle: it is tried again, a few times.
    ToolResult result = TryTool(command);
    for (int retry = 0; retry < 3 && result.status == 1 && ReadBytes(told).empty(); ++retry)
        result = TryTool(command);
    if (result.status != 0)
        ADD_FAILURE() << "The starter ended with " << result.status << ":\n" << result.errors;

    const std::string value = ReadBytes(told);
    return UniqueHandle{value.empty() ? nullptr : reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(std::stoull(value)))};
}

} // namespace

std::filesystem::path BuildFolder()
{
    return std::filesystem::path{ModulePath()}.parent_path();
}

int CountOwnThreads()
{
    const UniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    THREADENTRY32 thread{.dwSize = sizeof thread};
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

int CountOwnHandles()
{
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return static_cast<int>(count);
}

Process::Process(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                 const Environment& environment)
{
    std::wstring line = Quoted(program);
    for (const std::wstring& argument : arguments)
        line += L' ' + Quoted(argument);
    if (!environment.empty())
    {
        m_process = StartWithEnvironment(line, environment);
        if (!m_process)
            ADD_FAILURE() << "Could not start " << program << " with its environment";
        return;
    }

    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        ADD_FAILURE() << "Could not start " << program << ": error " << GetLastError();
    m_process.reset(started.hProcess);
    const UniqueHandle thread{started.hThread};
}

std::optional<DWORD> Process::WaitForExit() const
{
    DWORD code = 0;
    if (WaitUntil([this] { return !IsRunning(); }) && GetExitCodeProcess(Handle(), &code))
        return code;
    return std::nullopt;
}

void Process::Kill() const
{
    if (IsRunning() && TerminateProcess(Handle(), ERROR_PROCESS_ABORTED))
        WaitForSingleObject(Handle(), kPatience.count());
}

} // namespace ovra::test
