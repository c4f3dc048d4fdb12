/*
 * Cuts path strings into parts and judges from their characters whether they lead out of a folder.
 * FolderOf makes the basic cut; FileNameOf takes what it leaves, ExtensionOf looks only inside
 * that name, and WithoutExtension removes what ExtensionOf found. IsEscapingPath puts the pieces
 * of a path through Climbs and IsDeviceName, while VolumeOf does its own matching of prefixes.
 */
#include "Base/Path.h"

#include "Base/Text.h"

#include <algorithm>

namespace ovra {
namespace {

bool IsSeparator(wchar_t unit)
{
    return kPathSeparators.find(unit) != std::wstring_view::npos;
}

bool StartsWithDrive(std::wstring_view path)
{
    return path.size() >= 2 && IsLetter(path[0]) && path[1] == L':';
}

bool IsAnyOf(std::wstring_view text, std::initializer_list<std::wstring_view> choices)
{
    return std::ranges::any_of(choices, [&](std::wstring_view choice) { return EqualsNoCase(text, choice); });
}

// The end of the path's first `count` components from `from` on.
std::size_t EndOfComponents(std::wstring_view path, std::size_t from, int count)
{
    // In "\\server\share\x", from 2 with a count of 2, the separator at 8 leaves one to go and the
    // one at 14 ends the search, so the result leaves that separator out. With too few separators
    // it is the whole length.
    for (std::size_t i = from; i < path.size(); ++i)
    {
        if (IsSeparator(path[i]) && --count == 0)
            return i;
    }
    return path.size();
}

// Windows drops trailing blanks from a name, so ".. " climbs as well.
bool Climbs(std::wstring_view name)
{
    // "..." climbs too, "..mp3" does not.
    return name.starts_with(L"..") && Trim(name, L". ").empty();
}

} // namespace

std::wstring_view FolderOf(std::wstring_view path)
{
    // Without a separator npos + 1 wraps to 0, which gives an empty folder.
    return path.substr(0, path.find_last_of(kPathSeparators) + 1);
}

std::wstring_view FileNameOf(std::wstring_view path)
{
    return path.substr(FolderOf(path).size());
}

std::wstring_view ExtensionOf(std::wstring_view path)
{
    const std::wstring_view name = FileNameOf(path);
    // Without a dot rfind gives npos, at which substr would throw; the size gives an empty
    // extension instead.
    return name.substr(std::min(name.rfind(L'.'), name.size()));
}

std::wstring_view WithoutExtension(std::wstring_view path)
{
    return path.substr(0, path.size() - ExtensionOf(path).size());
}

bool HasExtension(std::wstring_view path, std::wstring_view extension)
{
    return EqualsNoCase(ExtensionOf(path), extension);
}

bool HasExtension(std::wstring_view path, std::initializer_list<std::wstring_view> extensions)
{
    return IsAnyOf(ExtensionOf(path), extensions);
}

std::wstring AsFolder(std::wstring_view folder)
{
    std::wstring result{folder};
    if (!result.empty() && !IsSeparator(result.back()))
        result += L'\\';
    return result;
}

bool IsRootedPath(std::wstring_view path)
{
    return StartsWithDrive(path) || (!path.empty() && IsSeparator(path.front()));
}

bool IsAddress(std::wstring_view path)
{
    const auto schemeEnd = std::ranges::find_if_not(
        path, [](wchar_t unit) { return IsLetter(unit) || IsDigit(unit) || unit == L'+' || unit == L'-'; });
    const auto schemeLength = static_cast<std::size_t>(schemeEnd - path.begin());
    return schemeLength > 1 && path.substr(schemeLength).starts_with(L"://"); // one letter would be a drive
}

bool IsDeviceName(std::wstring_view fileName)
{
    // "com1.txt" leaves "com1", and "NUL .txt" leaves "NUL" once the blank is trimmed.
    const std::wstring_view stem = Trim(fileName.substr(0, fileName.find_first_of(L".:")));
    // None of the names below has four characters, so this answer is final.
    if (stem.size() == 4 && IsDigit(stem.back()))
        return IsAnyOf(stem.substr(0, 3), {L"COM", L"LPT"});
    return IsAnyOf(stem, {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"});
}

bool IsEscapingPath(std::wstring_view path)
{
    if (path.size() >= 2 && IsSeparator(path[0]) && (IsSeparator(path[1]) || path[1] == L'?'))
        return true;
    // Otherwise the first piece of "C:..\x" would be "C:..", which does not start with dots.
    if (StartsWithDrive(path))
        path.remove_prefix(2);
    return std::ranges::any_of(Split(path, L"\\/?"),
                               [](const std::wstring& name) { return Climbs(name) || IsDeviceName(name); });
}

std::wstring SanitiseFileName(std::wstring_view text)
{
    constexpr std::wstring_view kIllegal = L"\\/:*?\"<>|";
    std::wstring name{text};
    std::ranges::replace_if(
        name, [&](wchar_t unit) { return unit < L' ' || kIllegal.find(unit) != std::wstring_view::npos; }, L'_');
    return name;
}

std::wstring_view VolumeOf(std::wstring_view path)
{
    // Tested first, as it also starts with the shorter "\\?\" prefix, which would end the volume
    // after "UNC".
    constexpr std::wstring_view kLongUnc = L"\\\\?\\UNC\\";
    const auto isDrive = [](std::wstring_view text) { return text.size() >= 2 && text[1] == L':'; };
    if (StartsWithNoCase(path, kLongUnc))
        return path.substr(0, EndOfComponents(path, kLongUnc.size(), 2));
    // "\\?\C:\x" gives the six characters "\\?\C:"; another name after the prefix runs up to the
    // next separator.
    if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\"))
        return isDrive(path.substr(4)) ? path.substr(0, 6) : path.substr(0, EndOfComponents(path, 4, 1));
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return path.substr(0, EndOfComponents(path, 2, 2));
    return isDrive(path) ? path.substr(0, 2) : std::wstring_view{};
}

} // namespace ovra
