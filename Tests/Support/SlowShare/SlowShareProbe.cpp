// Asks the disk about paths, each question on a thread of its own, and notes in a report file when each has its
// answer, so that a test can tell which of them waited.
//
//   SlowShareProbe REPORT OPERATION PATH [OPERATION PATH]...
//
// An operation is "attributes", "open", "list" (a folder's entries) or "read". For "read" the file is opened first,
// "N open" is noted, and the read waits until the file REPORT.go exists. Each operation N notes "N ok" or
// "N failed" when it ends.
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex g_reportLock;
std::wstring g_report;

void Note(std::size_t index, const char* what)
{
    const std::scoped_lock lock{g_reportLock};
    const std::string line = std::to_string(index) + " " + what + "\n";
    const HANDLE file = CreateFileW(g_report.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

bool Attributes(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

HANDLE Open(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

bool List(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    while (FindNextFileW(search, &found))
        ;
    FindClose(search);
    return true;
}

bool Read(std::size_t index, const std::wstring& path)
{
    const HANDLE file = Open(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    Note(index, "open");
    while (GetFileAttributesW((g_report + L".go").c_str()) == INVALID_FILE_ATTRIBUTES)
        Sleep(10);
    char bytes[4096];
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes, sizeof bytes, &read, nullptr) && read > 0;
    CloseHandle(file);
    return ok;
}

bool Perform(std::size_t index, const std::wstring& operation, const std::wstring& path)
{
    if (operation == L"attributes")
        return Attributes(path);
    if (operation == L"open")
    {
        const HANDLE file = Open(path);
        return file != INVALID_HANDLE_VALUE && CloseHandle(file);
    }
    if (operation == L"list")
        return List(path);
    if (operation == L"read")
        return Read(index, path);
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4 || argc % 2 != 0)
        return 2;
    g_report = argv[1];

    std::vector<std::thread> threads;
    for (int argument = 2; argument + 1 < argc; argument += 2)
    {
        const std::size_t index = threads.size();
        threads.emplace_back(
            [index, operation = std::wstring{argv[argument]}, path = std::wstring{argv[argument + 1]}] {
                Note(index, Perform(index, operation, path) ? "ok" : "failed");
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    return 0;
}
