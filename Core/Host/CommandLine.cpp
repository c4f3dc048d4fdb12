#include "Host/CommandLine.h"

#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/OvraFixedString.h"

#include <vector>

namespace ovra {
namespace {

// What follows the first argument that starts with the name: to the end of the line, or to the closing quote of an
// argument that is quoted whole, as the shell hands over a switch whose value holds a blank.
std::optional<std::wstring_view> FindSwitch(std::wstring_view line, std::wstring_view name)
{
    bool quoted = false;
    bool atStart = true;
    for (; !line.empty(); line.remove_prefix(1))
    {
        if (atStart && line.starts_with(name))
            return line.substr(name.size());
        if (atStart && line.starts_with(L'"') && line.substr(1).starts_with(name))
        {
            const std::wstring_view value = line.substr(1 + name.size());
            return value.substr(0, value.find(L'"'));
        }
        quoted ^= line.front() == L'"';
        atStart = !quoted && kBlanks.find(line.front()) != std::wstring_view::npos;
    }
    return std::nullopt;
}

std::wstring_view UpToBlank(std::wstring_view text)
{
    return text.substr(0, text.find_first_of(kBlanks));
}

bool IsSeparator(wchar_t unit)
{
    return kPathSeparators.find(unit) != std::wstring_view::npos;
}

bool HasDrive(std::wstring_view path)
{
    return path.size() >= 2 && path[1] == L':' && IsLetter(path[0]);
}

// The part of a whole path that ".." cannot climb out of: "C:\" or "\\server\share\"; empty for any other text.
std::wstring_view RootOf(std::wstring_view path)
{
    if (HasDrive(path) && path.size() >= 3 && IsSeparator(path[2]))
        return path.substr(0, 3);
    if (path.size() < 3 || !IsSeparator(path[0]) || !IsSeparator(path[1]))
        return {};
    std::size_t end = 2;
    for (int parts = 0; parts < 2 && end < path.size(); ++parts)
    {
        const std::size_t separator = path.find_first_of(kPathSeparators, end);
        end = separator == std::wstring_view::npos ? path.size() : separator + 1;
    }
    return path.substr(0, end);
}

// The root with backslashes, and the rest without "." and with each ".." taking the name before it.
std::wstring Normalise(std::wstring_view root, std::wstring_view rest)
{
    std::vector<std::wstring_view> names;
    for (std::size_t start = 0; start <= rest.size();)
    {
        const std::size_t end = std::min(rest.find_first_of(kPathSeparators, start), rest.size());
        const std::wstring_view name = rest.substr(start, end - start);
        if (name == L"..")
        {
            if (!names.empty())
                names.pop_back();
        }
        else if (!name.empty() && name != L".")
        {
            names.push_back(name);
        }
        start = end + 1;
    }

    std::wstring whole{root};
    std::ranges::replace(whole, L'/', L'\\');
    if (!whole.empty() && !IsSeparator(whole.back()))
        whole += L'\\';
    for (const std::wstring_view name : names)
        whole.append(name).append(L"\\");
    // A folder keeps the separator that it was given with.
    if (!names.empty() && !(rest.empty() || IsSeparator(rest.back())))
        whole.pop_back();
    return whole;
}

} // namespace

OneShotSwitches ParseOneShotSwitches(std::wstring_view commandLine)
{
    OneShotSwitches switches;
    if (const auto rest = FindSwitch(commandLine, L"/install"))
        switches.install = UpToBlank(*rest).empty();

    if (const auto removals = FindSwitch(commandLine, L"/UnRegExt="))
        switches.associations = {Split(UpToBlank(*removals), L","), false};
    else if (const auto additions = FindSwitch(commandLine, L"/RegExt="))
        switches.associations = {Split(UpToBlank(*additions), L","), true};

    if (const auto rest = FindSwitch(commandLine, L"/InstPlugin="))
        switches.package = Trim(*rest, L" \t\"");
    return switches;
}

bool IsDriveArgument(std::wstring_view argument)
{
    return (argument.size() == 2 || argument.size() == 3) && argument[1] == L':';
}

std::wstring MakeArgumentWhole(std::wstring_view argument, std::wstring_view folder)
{
    const bool isDevicePath = argument.starts_with(L"\\\\?\\") || argument.starts_with(L"\\\\.\\");
    if (argument.empty() || argument.starts_with(L'/') || EqualsNoCase(argument, kUninstallWord) ||
        IsDriveArgument(argument) || IsStream(argument) || isDevicePath)
        return std::wstring{argument};

    if (const std::wstring_view root = RootOf(argument); !root.empty())
        return Normalise(root, argument.substr(root.size()));

    const std::wstring_view folderRoot = RootOf(folder);
    if (folderRoot.empty())
        return std::wstring{argument};
    if (IsSeparator(argument.front()))
        return Normalise(folderRoot, argument);

    // "D:name" is relative to the folder of that drive, which only the working folder of its own drive tells.
    std::wstring base{folder};
    if (HasDrive(argument))
    {
        const bool sameDrive = HasDrive(folder) && EqualsNoCase(folder.substr(0, 1), argument.substr(0, 1));
        base = sameDrive ? std::wstring{folder} : std::wstring{argument.substr(0, 2)} + L'\\';
        argument.remove_prefix(2);
    }
    const std::wstring_view baseRoot = RootOf(base);
    return Normalise(baseRoot,
                     std::wstring{std::wstring_view{base}.substr(baseRoot.size())} + L'\\' + std::wstring{argument});
}

Bytes PackArguments(const Arguments& arguments)
{
    ByteWriter block{ByteOrder::LittleEndian};
    for (const std::wstring& argument : arguments)
    {
        for (const wchar_t unit : argument)
            block.U16(static_cast<std::uint16_t>(unit));
        block.U16(0);
    }
    return block.GetBytes();
}

Arguments UnpackArguments(ByteView block, std::size_t count)
{
    Arguments arguments;
    ByteReader reader{block, ByteOrder::LittleEndian};
    std::wstring text;
    while (count > 0 && reader.Remaining() >= sizeof(std::uint16_t))
    {
        if (const std::uint16_t unit = reader.U16(); unit != 0)
        {
            text += static_cast<wchar_t>(unit);
            continue;
        }
        if (!text.empty() && text.size() <= PathText::kCapacity)
            arguments.push_back(text);
        text.clear();
        --count;
    }
    return arguments;
}

} // namespace ovra
