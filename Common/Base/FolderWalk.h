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
    // What tells a folder apart, by whatever path it is reached: its volume and its number there. Reading it asks the
    // disk, which a walk that shares the set with other threads does before it takes the set's lock.
    struct Identity
    {
        std::array<DWORD, 3> number{};
        bool numbered = false; // some network file systems number nothing
        bool link = false;     // where nothing is numbered, only a link can lead back
    };
    static Identity IdentityOf(const std::wstring& folder);

    // True the first time, by whatever path the folder is reached. A folder whose identity the disk answered with an
    // error is not known to have been entered, so it is walked, and what its listing answers decides what it holds.
    bool Enter(const std::wstring& folder) { return Enter(IdentityOf(folder)); }
    bool Enter(const Identity& identity);
    // Whether it has been entered. One that is not numbered counts as entered when it is a link, which is never walked
    // (Enter refuses it), and never otherwise.
    bool Has(const Identity& identity) const
    {
        return identity.numbered ? m_identities.contains(identity.number) : identity.link;
    }
    void Clear() { m_identities.clear(); }

private:
    std::set<std::array<DWORD, 3>> m_identities;
};

} // namespace ovra
