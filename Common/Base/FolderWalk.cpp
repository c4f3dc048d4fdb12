/*
 * Recognises a folder by its volume serial and file index, which a link shares with its target;
 * where there is no index, links are refused instead.
 */
#include "Base/FolderWalk.h"

#include "Base/Handles.h"

namespace ovra {

VisitedFolders::Identity VisitedFolders::IdentityOf(const std::wstring& folder)
{
    // Backup semantics are what lets CreateFileW open a folder. Links are followed, so the
    // identity is the target's.
    const UniqueHandle handle{CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    BY_HANDLE_FILE_INFORMATION info;
    // An index of zero counts as no number.
    if (handle && GetFileInformationByHandle(handle.get(), &info) && (info.nFileIndexHigh || info.nFileIndexLow))
        return {.number = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow}, .numbered = true};
    // Attributes that could not be read say nothing of a link.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return {.link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0};
}

bool VisitedFolders::Enter(const Identity& identity)
{
    if (identity.numbered)
        return m_identities.insert(identity.number).second;
    return !identity.link;
}

} // namespace ovra
