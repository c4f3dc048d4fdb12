#include "Host/UserFolders.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Text.h"

#include <shlobj.h>

namespace ovra {
namespace {

constexpr wchar_t kFileInTheWay[] =
    L"Unable to create Folder:\n\n%ls\n\nA file exists with the same name. The file may contain data.\n\n"
    L"Would you like to Delete this file in order to create the Folder?\n\nIf you choose No, Ovra will close.";
constexpr wchar_t kCannotCreate[] =
    L"Unable to create Folder:\n\n%ls\n\nPlease check that you have permissions or that a File of the same name "
    L"doesn't already exist.\n\nChoosing Cancel will close Ovra.";

int AskAbout(const std::wstring& path, const wchar_t* question, UINT buttons)
{
    return MessageBoxW(nullptr, FormatString(question, path.c_str()).c_str(), L"Unable to create Folder", buttons);
}

std::optional<std::wstring> GetUserFolder(int specialFolder, std::initializer_list<std::wstring_view> levels)
{
    wchar_t base[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, base, specialFolder, FALSE))
        return std::nullopt;

    std::wstring folder = base;
    for (const std::wstring_view level : levels)
    {
        folder = AsFolder(folder).append(level);
        if (!EnsureFolder(folder))
            return std::nullopt;
    }
    return AsFolder(folder);
}

} // namespace

std::wstring FindProgramFolder()
{
    return std::wstring{FolderOf(ModulePath())};
}

std::optional<UserFolders> InitFolders()
{
    const std::wstring program = FindProgramFolder();
    SetCurrentDirectoryW(program.c_str());

    const auto documents = GetUserFolder(CSIDL_PERSONAL, {L"Ovra"});
    if (!documents)
        return std::nullopt;
    const auto userData = GetUserFolder(CSIDL_APPDATA, {L"Quarnel Studios", L"Ovra"});
    if (!userData)
        return std::nullopt;
    return UserFolders{program, *documents, *userData};
}

bool EnsureFolder(const std::wstring& path)
{
    while (!FolderExists(path) && !CreateDirectoryW(path.c_str(), nullptr))
    {
        if (FileExists(path))
        {
            if (AskAbout(path, kFileInTheWay, MB_YESNO) != IDYES)
                return false;
            DeleteFileW(path.c_str());
        }
        else if (AskAbout(path, kCannotCreate, MB_RETRYCANCEL) != IDRETRY)
        {
            return false;
        }
    }
    return true;
}

} // namespace ovra
