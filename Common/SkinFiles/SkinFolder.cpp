#include "SkinFiles/SkinFolder.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "SkinFiles/Previews/SkinPreviewCache.h"
#include "SkinFiles/SkinPack.h"
#include "SkinFiles/SkinStateStore.h"

namespace ovra {

std::vector<SkinListEntry> ListSkins(const std::wstring& skinFolder)
{
    std::vector<SkinListEntry> entries;
    for (const FolderEntry& file : ListFolder(skinFolder + L'*'))
    {
        if (file.IsFolder())
            continue;
        SkinListEntry entry{file.name, std::wstring{WithoutExtension(file.name)}, 0, {}};
        if (IsSkinPack(file.name))
        {
            const std::vector<std::wstring> documents = SkinPack{skinFolder + file.name}.ListDocuments();
            entry.memberCount = static_cast<int>(documents.size());
            if (!documents.empty())
                entry.firstMember = documents.front();
        }
        if (entry.memberCount > 0 || IsSkinDocument(file.name))
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<SkinListEntry> ListPackDocuments(const std::wstring& packPath)
{
    std::vector<SkinListEntry> entries;
    for (const std::wstring& member : SkinPack{packPath}.ListDocuments())
    {
        if (!EqualsNoCase(member, kPackPreviewMember))
            entries.push_back(
                {SkinPath{packPath, member}.GetSkinName(), std::wstring{WithoutExtension(member)}, 0, {}});
    }
    return entries;
}

bool InstallSkinFile(const std::wstring& source, const std::wstring& destination)
{
    return CreateFolders(std::wstring{FolderOf(destination)}) && ReplaceWithCopy(destination, source);
}

bool DeleteSkinFile(const std::wstring& path, const std::wstring& userFolder)
{
    const std::vector<SkinListEntry> members = ListPackDocuments(path);
    if (!DeleteFileW(path.c_str()))
        return false;

    DeleteFileW(SkinStatePath(userFolder, FileNameOf(path)).c_str());
    DeleteFileW(SkinPreviewPath(userFolder, FileNameOf(path)).c_str());
    for (const SkinListEntry& member : members)
        DeleteFileW(SkinPreviewPath(userFolder, member.name).c_str());
    return true;
}

} // namespace ovra
