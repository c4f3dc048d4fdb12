// The operations of SettingsDocument that touch the disk.
#include "Framework/Settings/SettingsDocument.h"

#include "Base/File.h"

namespace ovra {

bool SettingsDocument::Load(const std::wstring& path)
{
    const std::optional<Bytes> contents = ReadWholeFile(path);
    m_unreadablePath = !contents && PathExists(path) ? path : L"";
    const bool whole = ReadText(contents ? AsText(*contents) : "");
    m_damagedPath = contents && !whole ? path : L"";
    return contents.has_value();
}

bool SettingsDocument::Save(const std::wstring& path)
{
    if (IsSamePath(path, m_unreadablePath))
        return false;
    if (IsSamePath(path, m_damagedPath))
    {
        // Whatever happens to this save, the copy is there now.
        if (FileExists(path) && !KeepDamagedCopy(path))
            return false;
        m_damagedPath.clear();
    }
    return ReplaceFileContents(path, AsBytes(WriteText()));
}

} // namespace ovra
