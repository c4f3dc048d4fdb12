#include "Songbook/Session/CurrentPlaylistFile.h"

#include "Base/File.h"
#include "Songbook/Files/PlaylistFiles.h"

namespace ovra {

CurrentPlaylistFile::CurrentPlaylistFile(const std::wstring& settingsFolder)
{
    if (settingsFolder.empty())
        return;
    m_path = settingsFolder + L"Ovra.m3u8";
    m_oldPath = settingsFolder + L"Ovra.m3u";
}

void CurrentPlaylistFile::Load(Playlist& list)
{
    const bool isOld = !FileExists(m_path);
    const std::optional<Entries> entries = ReadPlaylistFile(isOld ? m_oldPath : m_path, {});
    if (entries)
        list.Insert(*entries);
    if (!isOld || !entries)
        m_savedRevision = list.GetRevision();
}

bool CurrentPlaylistFile::Save(const Playlist& list)
{
    if (m_path.empty() || m_savedRevision == list.GetRevision())
        return true;
    const bool isFirst = !FileExists(m_path);
    if (!WritePlaylistFile(m_path, list.GetEntries()))
        return false;
    if (isFirst)
        DeleteFileW(m_oldPath.c_str());
    m_savedRevision = list.GetRevision();
    return true;
}

} // namespace ovra
