#include "SkinFiles/Previews/SkinPreviewCache.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "SkinFiles/Previews/SkinPreviewFile.h"

namespace ovra {

std::wstring SkinPreviewPath(std::wstring_view userFolder, std::wstring_view skinName)
{
    return PreviewFolderIn(userFolder) + SanitiseFileName(skinName) + L".otn";
}

void AdoptShippedPreview(const std::wstring& previewFile, const std::wstring& skinFile)
{
    const std::optional<PreviewCell> cell = SkinPreviewFile::Read(previewFile, kShippedSkinVersion);
    if (const std::optional<std::uint64_t> version = WriteTimeOf(skinFile); cell && version)
        SkinPreviewFile::Write(previewFile, *cell, *version);
}

std::optional<PreviewCell> SkinPreviewCache::GetPreview(const std::wstring& skinName, PreviewSource source) const
{
    // Taken before the skin is read: one that changes in between is then pictured again the next time.
    const SkinPath skin = SkinPath::Parse(skinFolder + skinName);
    const std::optional<std::uint64_t> version = WriteTimeOf(skin.file);
    if (!version)
        return std::nullopt;

    const std::wstring cacheFile = SkinPreviewPath(userFolder, skinName);
    std::optional<PreviewCell> cell = SkinPreviewFile::Read(cacheFile, *version);
    if (cell || source == PreviewSource::CacheOnly)
        return cell;

    cell = render(skin);
    if (!cell)
        DeleteFileW(cacheFile.c_str());
    else if (CreateFolders(PreviewFolderIn(userFolder)))
        SkinPreviewFile::Write(cacheFile, *cell, *version);
    return cell;
}

} // namespace ovra
