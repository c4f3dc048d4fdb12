#include "Framework/Windows/Explorer.h"

#include "Base/File.h"
#include "Base/Path.h"

#include <shellapi.h>

namespace ovra {

// A double quote in the path could add arguments of its own, and a bare "explorer.exe" would be looked for in the
// current folder first.
void SelectInExplorer(HWND owner, const std::wstring& path, ExplorerView view)
{
    wchar_t windows[MAX_PATH];
    if (path.find(L'"') != std::wstring::npos || !GetWindowsDirectoryW(windows, MAX_PATH))
        return;
    const std::wstring explorer = AsFolder(windows) + L"explorer.exe";
    const std::wstring tree = view == ExplorerView::FolderAndTree ? L"/e," : L"";
    const std::wstring arguments = tree + L"/select,\"" + FullPathOf(path) + L'"';
    ShellExecuteW(owner, nullptr, explorer.c_str(), arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

} // namespace ovra
