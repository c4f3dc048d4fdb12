#include "Shell/Elevation.h"

#include "Base/Handles.h"
#include "Host/UserFolders.h"

#include <shellapi.h>
#include <shlobj.h>

namespace ovra {
namespace {

// The copy is done in a moment, unless it is showing an error.
constexpr DWORD kPatienceMs = 3000;

} // namespace

std::wstring ProgramFile()
{
    return FindProgramFolder() + L"Ovra.exe";
}

bool RunElevated(HWND owner, const std::wstring& program, const std::wstring& parameters)
{
    SHELLEXECUTEINFOW start{.cbSize = sizeof(start),
                            .fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS,
                            .hwnd = owner,
                            .lpVerb = L"runas",
                            .lpFile = program.c_str(),
                            .lpParameters = parameters.c_str(),
                            .nShow = SW_SHOWNORMAL};
    if (!ShellExecuteExW(&start))
        return false;
    if (const UniqueHandle process{start.hProcess})
        WaitForSingleObject(process.get(), kPatienceMs);
    return true;
}

bool IsAdministrator()
{
    return IsUserAnAdmin();
}

} // namespace ovra
