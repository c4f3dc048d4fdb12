#include "Shelf/LibraryRules.h"

#include "Base/Path.h"
#include "Framework/FileKinds.h"

#include <algorithm>

namespace ovra {

bool IsLibraryCandidate(std::wstring_view path)
{
    return HasScheme(path) || IsPlaylistFile(path);
}

bool HasScheme(std::wstring_view path)
{
    return path.find(L':', 2) != std::wstring_view::npos;
}

bool IsSmartPlaylist(std::string_view contents)
{
    constexpr std::size_t kLongestLine = 519; // the search ends at a longer one
    while (!contents.empty())
    {
        const std::string_view line = contents.substr(0, contents.find('\n'));
        if (line.size() > kLongestLine)
            return false;
        if (line.find("<smartPlaylist ") != std::string_view::npos)
            return true;
        contents.remove_prefix(std::min(line.size() + 1, contents.size()));
    }
    return false;
}

std::wstring DisplayNameOf(std::wstring_view path)
{
    // Only backslashes count, so that an address keeps its scheme and host.
    const std::wstring_view name = path.substr(path.rfind(L'\\') + 1);
    return std::wstring{name.substr(0, name.rfind(L'.'))};
}

} // namespace ovra
