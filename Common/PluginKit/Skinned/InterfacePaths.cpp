/*
 * Works on the text of the path alone; whether a file is there is left to the caller's `exists`.
 */
#include "PluginKit/Skinned/InterfacePaths.h"

#include "Base/Path.h"
#include "Base/Text.h"

namespace ovra {

std::wstring CompleteInterfacePath(const std::wstring& path, const std::wstring& documentsFolder)
{
    // The second character decides: the colon of "C:\a.psd" marks a whole path, while
    // "Skins\a.psd" gets the folder in front.
    const bool rooted = path.size() < 2 || path[1] == L':' || kPathSeparators.find(path[1]) != std::wstring_view::npos;
    return rooted || path.find(L'.') == std::wstring::npos ? path : documentsFolder + path;
}

bool IsOutsideSkinFolder(const std::wstring& path, const std::wstring& documentsFolder)
{
    return path.find(L":\\") != std::wstring::npos && !ContainsNoCase(path, SkinFolderIn(documentsFolder));
}

std::optional<SkinPath> ResolveInterfacePath(const std::wstring& path, const std::wstring& documentsFolder,
                                             const SkinPath& current,
                                             const std::function<bool(const std::wstring&)>& exists)
{
    SkinPath wanted = SkinPath::Parse(path);
    if (exists(wanted.file))
        return wanted;

    std::wstring name{FileNameOf(wanted.file)};
    if (!IsSkinDocument(name) && !IsSkinPack(name))
    {
        name += kSkinDocumentExtension;
        // The current pack comes before the skin folder. Only the pack file is checked here, not
        // that it has such a member.
        if (current.IsInPack() && exists(current.file))
            return SkinPath{current.file, name};
    }
    // Only the file is replaced, so a member named after "?" is kept.
    wanted.file = SkinFolderIn(documentsFolder) + name;
    return exists(wanted.file) ? std::optional{wanted} : std::nullopt;
}

} // namespace ovra
