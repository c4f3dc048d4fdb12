/*
 * Runs Unix programs by writing one line for /bin/sh: the words are quoted, joined and redirected
 * into files of a temporary folder, and Shell waits for the line to end. TryTool reads those files
 * back, and RunTool, on which Ffmpeg and Python rest, turns a failing status into a test failure.
 * Windows builds reach the shell and translate paths through functions that Wine exports.
 * BackgroundTool leaves its program running and keeps the process number in a file for the
 * destructor.
 */
#include "Support/HostTools.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "Base/Handles.h"
#else
#include <sys/wait.h>
#endif

namespace ovra::test {
namespace {

#ifdef _WIN32
template <typename Function>
Function* WineExport(const wchar_t* module, const char* name)
{
    Function* const function = FindExport<Function>(GetModuleHandleW(module), name);
    if (!function)
        GTEST_LOG_(FATAL) << "Tests that use the build machine's tools run only under Wine.";
    return function;
}

// CreateProcess can start a Unix program too, but gives no handle to wait for.
int Shell(const std::string& line)
{
    static const auto spawn = WineExport<int WINAPI(const char* const*, int)>(L"ntdll.dll", "__wine_unix_spawnvp");
    const char* const words[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    return spawn(words, /* wait */ TRUE);
}
#else
int Shell(const std::string& line)
{
    const int status = std::system(line.c_str());
    // A shell that was killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

std::string Quoted(const Argument& word)
{
    std::string quoted = "'";
    // Nothing is special to the shell between single quotes except the quote itself, which is
    // written by closing, escaping and reopening: it's becomes 'it'\''s'.
    for (const char letter : word.text)
        quoted += letter == '\'' ? std::string{R"('\'')"} : std::string{letter};
    return quoted + "'";
}

std::string Joined(const Command& command)
{
    std::string line;
    for (const Argument& word : command)
        line += Quoted(word) + " ";
    return line;
}

std::string Redirected(const Command& command, const TempFolder& folder)
{
    // With empty input a program cannot sit waiting for someone to type.
    return Joined(command) + "</dev/null >" + Quoted(folder / "output") + " 2>" + Quoted(folder / "errors");
}

Command Concatenated(Command first, const Command& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

std::string HostPath(const std::filesystem::path& file)
{
#ifdef _WIN32
    static const auto translate = WineExport<char*(const wchar_t*)>(L"kernel32.dll", "wine_get_unix_file_name");
    const std::filesystem::path whole = std::filesystem::absolute(file);
    char* const name = translate(whole.c_str());
    // Where the path cannot be translated, its parent is, and the name is added after it. For
    // new/deeper/a.txt this climbs until some folder is known. At the root there is nothing left
    // to climb, and the result is empty.
    if (!name)
        return whole.has_relative_path() ? HostPath(whole.parent_path()) + "/" + whole.filename().string() : "";
    std::string translated = name;
    // The name was allocated on the process heap for the caller to free, and is copied first.
    HeapFree(GetProcessHeap(), 0, name);
    return translated;
#else
    return file.string();
#endif
}

ToolResult TryTool(const Command& command)
{
    const TempFolder folder;
    const int status = Shell(Redirected(command, folder));
    return {status, ReadBytes(folder / "output"), ReadBytes(folder / "errors")};
}

std::string RunTool(const Command& command)
{
    ToolResult result = TryTool(command);
    // The failure does not end the test, and the output is returned all the same.
    if (result.status != 0)
        ADD_FAILURE() << Joined(command) << "ended with " << result.status << ":\n" << result.errors;
    return std::move(result.output);
}

std::string Ffmpeg(const Command& arguments)
{
    return RunTool(Concatenated({"ffmpeg", "-nostdin", "-y", "-loglevel", "error"}, arguments));
}

std::string Python(const std::string& script, const Command& arguments)
{
    return RunTool(Concatenated({"/usr/bin/python3", "-X", "utf8", "-c", script}, arguments));
}

BackgroundTool::BackgroundTool(const Command& command)
{
    // A session of its own makes it and its children one process group.
    Shell("OVRA_TOOL=" + Quoted(HostPath(m_folder.Path())) + " setsid " + Redirected(command, m_folder) +
          " & echo $! >" + Quoted(m_folder / "id"));
}

BackgroundTool::~BackgroundTool()
{
    // Its processes carry the variable, so that one which took the number of an ended one is left alone. An ended
    // process, even one not yet reaped, shows no variables.
    const std::string ours = "grep -qszxF " + Quoted("OVRA_TOOL=" + HostPath(m_folder.Path())) + " /proc/$id/environ";
    // The negative number reaches the whole group. The loop then waits until the program is gone,
    // since m_folder is destroyed right after this.
    Shell("read id <" + Quoted(m_folder / "id") + "; if " + ours +
          "; then kill -KILL $id -$id 2>/dev/null; fi; while " + ours + "; do sleep 0.02; done");
}

} // namespace ovra::test
