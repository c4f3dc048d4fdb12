/*
 * Puts a folder before bare track names and turns the name of a CD track into an index from 0.
 */
#include "Player/TrackNames.h"

#include "Base/Numbers.h"
#include "Base/Path.h"

namespace ovra {

std::wstring CompleteName(std::wstring_view name, std::wstring_view folder)
{
    const bool bare = !name.empty() && name.find_first_of(kPathSeparators) == std::wstring_view::npos;
    return std::wstring{bare ? folder : L""}.append(name);
}

bool IsCdTrackName(std::wstring_view name)
{
    return HasExtension(name, L".cda");
}

int GetCdTrackIndex(std::wstring_view name)
{
    constexpr std::size_t kNumberOffset = std::wstring_view{L"X:\\Track"}.size();
    // The length is checked first because substr throws beyond the end: "a.cda" has 5 characters
    // and the number starts at 8.
    if (!IsCdTrackName(name) || name.size() <= kNumberOffset)
        return -1;
    const int number = ParseInt(name.substr(kNumberOffset));
    return number > 0 ? number - 1 : -1;
}

} // namespace ovra
