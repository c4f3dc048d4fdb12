// Starts a program for a test that was started from the build machine's side with variables for its Unix side: the
// program is this one's child and so gets them too, which it would not as a child of the test. The test gets a handle
// of the program, so that it can wait for it however short its run.
//
//   ProgramStarter TEST-PROCESS-ID HANDLE-FILE FOLDER COMMAND-LINE
//
// The handle's value, valid in the test's process, is written to HANDLE-FILE once the program has started.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5)
        return 2;
    const HANDLE test = OpenProcess(PROCESS_DUP_HANDLE, FALSE, std::wcstoul(argv[1], nullptr, 10));
    if (!test)
        return 3;

    std::wstring line = argv[4];
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, argv[3], &startup, &started))
        return 4;
    HANDLE handed = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), started.hProcess, test, &handed, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return 5;

    const std::string value = std::to_string(reinterpret_cast<UINT_PTR>(handed));
    const HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool told = file != INVALID_HANDLE_VALUE &&
                      WriteFile(file, value.data(), static_cast<DWORD>(value.size()), &written, nullptr) &&
                      CloseHandle(file);
    return told ? 0 : 6;
}
