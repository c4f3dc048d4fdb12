// Lets a walk over a tree of folders visit each one once, so that links cannot make it loop.
#pragma once

#include "Base/Win32.h"

#include <array>
#include <set>
#include <string>

namespace ovra {

class VisitedFolders
{
public:
    // True the first time, by whatever path the folder is reached.
    bool Enter(const std::wstring& folder);
    void Clear() { m_identities.clear(); }

private:
    std::set<std::array<DWORD, 3>> m_identities; // the volume, and the folder's number on it
};

} // namespace ovra
