/*
 * Keeps the playlist, and the paths that an add had still to work through, on disk between runs.
 * Load and ReadUnfinished bring them back and note what the disk holds, as a list revision and a
 * copy of the paths. Save compares with these notes and writes only what differs, the list first.
 * ReadUnfinished has to run before the first Save, or leftover paths on disk are not known and an
 * add with none would leave them there.
 */
#include "Songbook/Session/CurrentPlaylistFile.h"

#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Files/PlaylistFormats.h"

namespace ovra {

CurrentPlaylistFile::CurrentPlaylistFile(const std::wstring& settingsFolder)
{
    if (settingsFolder.empty())
        return;
    m_path = settingsFolder + L"Ovra.m3u8";
    m_oldPath = settingsFolder + L"Ovra.m3u";
    m_unfinishedPath = settingsFolder + L"Ovra.unfinished";
}

void CurrentPlaylistFile::Load(Playlist& list)
{
    const bool isOld = !FileExists(m_path);
    const std::wstring& path = isOld ? m_oldPath : m_path;
    const std::optional<Bytes> contents = path.empty() ? std::nullopt : ReadFromDisk(path);
    if (contents)
    {
        const M3uReading reading =
            ReadOwnM3u(AsText(*contents), FolderOf(path), isOld ? M3uEncoding::Ansi : M3uEncoding::Utf8);
        list.Insert(reading.entries);
        if (reading.damaged)
            m_damagedPath = path;
    }
    // After reading the old file the revision stays unset, so the next Save writes the new one
    // even if the list is unchanged.
    if (!isOld || !contents)
        m_savedRevision = list.GetRevision();
}

std::vector<std::wstring> CurrentPlaylistFile::ReadUnfinished()
{
    m_unfinishedSaved.clear();
    if (const std::optional<Bytes> contents = m_path.empty() ? std::nullopt : ReadFromDisk(m_unfinishedPath))
    {
        for (std::wstring& path : Split(Utf8ToWide(AsText(*contents)), L"\r\n"))
        {
            if (!path.empty())
                m_unfinishedSaved.push_back(std::move(path));
        }
    }
    return m_unfinishedSaved;
}

bool CurrentPlaylistFile::Save(const Playlist& list, const UnfinishedAdd& unfinished)
{
    if (m_path.empty())
        return true;
    // Files of a running add are not in the list, so its revision alone would not show them.
    if (m_savedRevision != list.GetRevision() || !unfinished.files.empty())
    {
        if (!SaveEntries(list, unfinished.files))
            return false;
    }
    if (unfinished.others == m_unfinishedSaved)
        return true;
    std::string lines;
    for (const std::wstring& path : unfinished.others)
        lines.append(WideToUtf8(path)).append("\r\n");
    // With no paths left the file is deleted, and one already missing counts as success.
    if (lines.empty() ? !DeleteFileW(m_unfinishedPath.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND
                      : !ReplaceFileContents(m_unfinishedPath, AsBytes(lines)))
        return false;
    m_unfinishedSaved = unfinished.others;
    return true;
}

bool CurrentPlaylistFile::SaveEntries(const Playlist& list, const std::vector<std::wstring>& unfinished)
{
    // What could not be read of it is kept, or the file is not replaced.
    if (!m_damagedPath.empty() && FileExists(m_damagedPath) && !KeepDamagedCopy(m_damagedPath))
        return false;
    // Reached only once the copy is kept; after a failure the path remains and the next save tries
    // again.
    m_damagedPath.clear();

    // Asked before writing, since afterwards the file exists; the old one goes only after a
    // successful write.
    const bool isFirst = !FileExists(m_path);
    Entries entries = list.GetEntries();
    for (const std::wstring& path : unfinished)
        entries.push_back(std::make_shared<PlaylistEntry>(path));
    if (!WritePlaylistFile(m_path, entries))
        return false;
    if (isFirst)
        DeleteFileW(m_oldPath.c_str());
    // Once the add has finished, the list is written again.
    m_savedRevision = unfinished.empty() ? std::optional{list.GetRevision()} : std::nullopt;
    return true;
}

} // namespace ovra
