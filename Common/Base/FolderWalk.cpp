#include "Base/FolderWalk.h"

#include "Base/Handles.h"

namespace ovra {

bool VisitedFolders::Enter(const std::wstring& folder)
{
    const UniqueHandle handle{CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    BY_HANDLE_FILE_INFORMATION info;
    if (handle && GetFileInformationByHandle(handle.get(), &info) && (info.nFileIndexHigh || info.nFileIndexLow))
        return m_identities.insert({info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow}).second;

    // Some network file systems number nothing. There, only a link can lead back.
    return !(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace ovra
