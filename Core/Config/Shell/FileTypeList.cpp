#include "Shell/FileTypeList.h"

#include "Base/Path.h"
#include "Framework/FileKinds.h"
#include "Shell/Elevation.h"

#include <algorithm>

namespace ovra {

std::vector<FileAssociation> BuildExtensionList(const FormatList& formats)
{
    std::vector<FileAssociation> types;
    const auto add = [&](std::wstring_view extension) {
        const auto isSame = [&](const FileAssociation& type) { return EqualsNoCase(type.GetExtension(), extension); };
        if (!extension.empty() && std::ranges::none_of(types, isSame))
            types.emplace_back(std::wstring{extension});
    };
    for (const FileExtensionInfo& format : formats)
    {
        for (const std::wstring& pattern : Split(format.m_pattern, L";"))
            add(ExtensionOf(pattern));
    }
    std::ranges::for_each(kPlaylistExtensions, add);
    return types;
}

void SetAllFileAssociations(std::span<FileAssociation> types, bool associate, HWND owner)
{
    std::vector<std::wstring> extensions;
    for (const FileAssociation& type : types)
        extensions.push_back(type.GetExtension());

    if (g_elevation.isAdministrator())
        SetFileAssociations(extensions, associate, owner);
    else
        SetFileAssociationsElevated(extensions, associate, owner);
    std::ranges::for_each(types, &FileAssociation::Refresh);
}

} // namespace ovra
