#include "Framework/FileKinds.h"

#include "Base/Path.h"
#include "Base/Text.h"

#include <algorithm>

namespace ovra {
namespace {

// The pattern reads like "*.mp3;*.mp2".
bool NamesExtension(std::wstring_view pattern, std::wstring_view extension)
{
    while (!pattern.empty())
    {
        const std::wstring_view mask = pattern.substr(0, pattern.find(L';'));
        if (EqualsNoCase(Trim(mask, L" *"), extension))
            return true;
        pattern.remove_prefix(std::min(mask.size() + 1, pattern.size()));
    }
    return false;
}

} // namespace

bool IsStream(std::wstring_view path)
{
    const std::size_t colon = path.find(L':');
    return colon != std::wstring_view::npos && colon >= 2 && !IsRootedPath(path);
}

bool IsPlaylistFile(std::wstring_view path)
{
    const auto matches = [&](std::wstring_view extension) { return HasExtension(path, extension); };
    return !IsStream(path) && std::ranges::any_of(kPlaylistExtensions, matches);
}

bool IsPlayable(std::wstring_view path, const FormatList& formats)
{
    const std::wstring_view extension = ExtensionOf(path);
    const auto plays = [&](const FileExtensionInfo& format) { return NamesExtension(format.m_pattern, extension); };
    return IsStream(path) || (!extension.empty() && std::ranges::any_of(formats, plays));
}

} // namespace ovra
