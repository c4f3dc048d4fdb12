#include "SkinFiles/SkinPath.h"

#include "Base/Path.h"

namespace ovra {

bool IsSkinDocument(std::wstring_view name)
{
    return HasExtension(name, kSkinDocumentExtension);
}

bool IsSkinPack(std::wstring_view name)
{
    return HasExtension(name, {L".zip", L".osk", L".osf"});
}

std::wstring SkinFolderIn(std::wstring_view documentsFolder)
{
    return std::wstring{documentsFolder} + L"Interfaces\\";
}

std::wstring PreviewFolderIn(std::wstring_view userFolder)
{
    return SkinFolderIn(userFolder) + L"Previews\\";
}

std::wstring StateFolderIn(std::wstring_view userFolder)
{
    return SkinFolderIn(userFolder) + L"States\\";
}

SkinPath SkinPath::Parse(std::wstring_view path)
{
    const std::size_t mark = path.find(L'?');
    if (mark == std::wstring_view::npos)
        return {std::wstring{path}, {}};
    return {std::wstring{path.substr(0, mark)}, std::wstring{path.substr(mark + 1)}};
}

std::wstring SkinPath::ToString() const
{
    return IsInPack() ? file + L'?' + member : file;
}

std::wstring SkinPath::GetPreferredMember() const
{
    return member.empty() ? std::wstring{WithoutExtension(FileNameOf(file))}.append(kSkinDocumentExtension) : member;
}

std::wstring SkinPath::GetSkinName() const
{
    return SkinPath{std::wstring{FileNameOf(file)}, member}.ToString();
}

} // namespace ovra
