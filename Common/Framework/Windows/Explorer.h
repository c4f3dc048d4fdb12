// Shows the user where a file is.
#pragma once

#include "Base/Win32.h"

#include <string>

namespace ovra {

enum class ExplorerView
{
    Folder,
    FolderAndTree
};

// Opens the file's folder with the file selected. The path may be of any origin.
void SelectInExplorer(HWND owner, const std::wstring& path, ExplorerView view);

} // namespace ovra
