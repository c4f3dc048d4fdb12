// The operations of SettingsDocument that touch the disk.
#include "Framework/Settings/SettingsDocument.h"

#include "Base/File.h"

namespace ovra {
namespace {

// The settings take some kilobytes, and the library about 70 bytes a playlist, so a hundred thousand of them fit. A
// tree costs tens of times the text that it was read from, so a larger file is not read: it is taken as damaged, kept
// aside once and replaced, since it would only grow with every save and never be read again.
constexpr std::size_t kLargestFile = std::size_t{8} << 20;

} // namespace

bool SettingsDocument::Load(const std::wstring& path)
{
    const std::optional<Bytes> contents = ReadWholeFile(path, kLargestFile);
    const bool tooLarge = !contents && SizeOf(path).value_or(0) > kLargestFile;
    m_unreadablePath = !contents && !tooLarge && PathExists(path) ? path : L"";
    const bool whole = ReadText(contents ? AsText(*contents) : "");
    m_damagedPath = (contents && !whole) || tooLarge ? path : L"";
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
