/*
 * Turns a skin's path, be it a plain file or a member of a pack, into a parsed document and into
 * the path of the file that keeps its state. Bytes that cannot be read and bytes that cannot be
 * parsed both end as nullopt, so callers need one check.
 */
#include "Prism/SkinSource.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Prism/MessageText.h"
#include "Prism/PlayerWords.h"
#include "SkinFiles/SkinStateStore.h"

namespace ovra::v4 {
namespace {

constexpr std::wstring_view kOtherDocumentExtension = L".osk";

std::optional<PSDDocument> Parse(const std::optional<Bytes>& bytes)
{
    return bytes ? ReadPSD(*bytes) : std::nullopt;
}

} // namespace

std::wstring AskWorkingFolder(OvraCoreBase& host)
{
    return ToWide(host.Ask(word::kGetWorkingDir));
}

bool IsPackFile(std::wstring_view name)
{
    return HasExtension(name, {L".zip", L".osf"});
}

bool IsInPack(const SkinPath& skin)
{
    return !skin.member.empty() || IsPackFile(skin.file);
}

std::wstring TextOf(const SkinPath& skin)
{
    return skin.member.empty() ? skin.file : skin.ToString();
}

std::wstring StateFileOf(const SkinPath& skin, std::wstring_view workingFolder)
{
    // Just the file's name goes in, not its folder, so skins of the same name and member share one
    // state wherever they lie.
    return SkinStatePath(workingFolder, TextOf({std::wstring{FileNameOf(skin.file)}, skin.member}));
}

std::optional<PSDDocument> ReadSkinFile(const std::wstring& path)
{
    return Parse(ReadWholeFile(path));
}

std::optional<PSDDocument> ReadPackMember(SkinPack& pack, std::wstring_view member)
{
    return Parse(pack.Unpack(member));
}

std::vector<SkinListEntry> ListInstalledSkins(const std::wstring& skinFolder)
{
    std::vector<SkinListEntry> entries = ListSkins(skinFolder);
    // The ".osk" entries of ListSkins are dropped and added again below as plain documents, so
    // that none appears twice.
    std::erase_if(entries,
                  [](const SkinListEntry& entry) { return HasExtension(entry.name, kOtherDocumentExtension); });
    // The folder has to end in a backslash, since the pattern is made by appending to it.
    for (const FolderEntry& file : ListFolder(skinFolder + L'*'))
    {
        if (!file.IsFolder() && HasExtension(file.name, kOtherDocumentExtension))
            entries.push_back({file.name, std::wstring{WithoutExtension(file.name)}});
    }
    return entries;
}

} // namespace ovra::v4
