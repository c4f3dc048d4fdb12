// The operations of SettingsDocument that touch the disk.
#include "Framework/Settings/SettingsDocument.h"

#include "Base/File.h"

namespace ovra {

bool SettingsDocument::Load(const std::wstring& path)
{
    const std::optional<Bytes> contents = ReadWholeFile(path);
    m_unreadablePath = !contents && PathExists(path) ? path : L"";
    ReadText(contents ? AsText(*contents) : "");
    return contents.has_value();
}

bool SettingsDocument::Save(const std::wstring& path) const
{
    return !IsSamePath(path, m_unreadablePath) && ReplaceFileContents(path, AsBytes(WriteText()));
}

} // namespace ovra
