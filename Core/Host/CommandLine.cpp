#include "Host/CommandLine.h"

#include "Base/ByteReader.h"
#include "Base/ByteWriter.h"
#include "Base/Text.h"
#include "Framework/Messages/OvraFixedString.h"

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
