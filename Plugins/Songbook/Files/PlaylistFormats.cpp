#include "Songbook/Files/PlaylistFormats.h"

#include "Base/ByteReader.h"
#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Songbook/List/EntryPrefetch.h"

#include <algorithm>
#include <map>

namespace ovra {
namespace {

constexpr std::string_view kExtinf = "#EXTINF:";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::size_t kTypicalEntrySize = 160; // bytes of M3U

// Cuts the first line off the text.
template <typename Char>
std::basic_string<Char> TakeLine(std::basic_string_view<Char>& text)
{
    std::basic_string<Char> line{text.substr(0, text.find('\n'))};
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    std::erase(line, '\r');
    return line;
}

std::wstring ResolvePath(std::wstring_view path, std::wstring_view folder)
{
    if (IsRootedPath(path) || IsAddress(path))
        folder = {};
    std::wstring whole;
    whole.reserve(folder.size() + path.size());
    whole.append(folder).append(path);
    return whole;
}

// Other programs write PLS and WPL in any of three encodings, and seldom say which.
std::wstring DecodeForeignText(std::string_view contents)
{
    if (contents.starts_with(kUtf8Mark))
        return DecodeTextFile(contents);
    if (!contents.starts_with(kUtf16Mark))
        return DecodeUtf8OrAnsi(contents);

    ByteReader reader{AsBytes(contents.substr(kUtf16Mark.size())), ByteOrder::LittleEndian};
    std::wstring text(reader.Remaining() / 2, L'\0');
    std::ranges::generate(text, [&] { return static_cast<wchar_t>(reader.U16()); });
    return text;
}

struct Extinf
{
    int seconds = 0;
    std::wstring displayText;
};

Extinf ParseExtinfLine(std::wstring_view line)
{
    const std::size_t comma = line.find(L',');
    return {ParseInt(line.substr(kExtinf.size())),
            std::wstring{comma == std::wstring_view::npos ? line : line.substr(comma + 1)}};
}

using IniValues = std::map<std::wstring, std::wstring, LessNoCase>;

// Of two values with one key the first counts.
IniValues ReadIniSection(std::wstring_view text, std::wstring_view section)
{
    IniValues values;
    bool inside = false;
    while (!text.empty())
    {
        const std::wstring whole = TakeLine(text);
        const std::wstring_view line = Trim(whole);
        const std::size_t equals = line.find(L'=');
        if (line.starts_with(L'['))
        {
            inside = EqualsNoCase(Trim(line.substr(0, line.find(L']')), L"[ \t"), section);
        }
        else if (inside && equals != std::wstring_view::npos)
        {
            std::wstring_view value = Trim(line.substr(equals + 1));
            if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
                value = value.substr(1, value.size() - 2);
            values.emplace(Trim(line.substr(0, equals)), value);
        }
    }
    return values;
}

std::wstring_view ValueOf(const IniValues& values, std::wstring_view key)
{
    const auto found = values.find(key);
    return found == values.end() ? std::wstring_view{} : found->second;
}

// The numbers of the "File" keys that are really there, so that a huge count costs nothing.
std::vector<int> FileNumbersOf(const IniValues& values)
{
    constexpr std::wstring_view kFile = L"File";
    const int count = ParseInt(ValueOf(values, L"numberofentries"));
    std::vector<int> numbers;
    for (const auto& [key, value] : values)
    {
        if (!StartsWithNoCase(key, kFile) || value.empty())
            continue;
        const std::wstring digits = key.substr(kFile.size());
        if (const int number = ParseInt(digits); number >= 1 && number <= count && digits == std::to_wstring(number))
            numbers.push_back(number);
    }
    std::ranges::sort(numbers);
    return numbers;
}

std::wstring_view MediaSourceOf(std::wstring_view line)
{
    constexpr std::wstring_view kSource = L"src=\"";
    const std::size_t start = FindNoCase(line, kSource);
    if (start == std::wstring_view::npos || !ContainsNoCase(line, L"<media "))
        return {};
    line.remove_prefix(start + kSource.size());
    const std::size_t end = line.find(L'"');
    return end == std::wstring_view::npos ? std::wstring_view{} : line.substr(0, end);
}

void AppendLine(std::string& file, std::wstring_view text, M3uEncoding encoding)
{
    std::string line = encoding == M3uEncoding::Utf8 ? WideToUtf8(text) : WideStringToNarrow(text);
    std::ranges::replace_if(
        line, [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
    file.append(line).append("\r\n");
}

} // namespace

// Line by line, since a decoded copy of a long list would cost more memory than its entries.
Entries ReadM3u(std::string_view contents, std::wstring_view folder)
{
    const bool isUtf8 = contents.starts_with(kUtf8Mark);
    const auto decode = isUtf8 ? Utf8ToWide : NarrowToWide;
    contents.remove_prefix(isUtf8 ? kUtf8Mark.size() : 0);

    Entries entries;
    while (!contents.empty())
    {
        Extinf info;
        std::string line = TakeLine(contents);
        if (line.starts_with(kExtinf))
        {
            info = ParseExtinfLine(decode(line));
            line = TakeLine(contents);
        }
        if (line.empty() || line.starts_with('#'))
            continue;

        std::wstring path = ResolvePath(decode(line), folder);
        if (info.displayText.empty())
            entries.push_back(std::make_shared<PlaylistEntry>(std::move(path)));
        else
            entries.push_back(
                std::make_shared<PlaylistEntry>(std::move(path), std::move(info.displayText), info.seconds));
    }
    return entries;
}

Entries ReadPls(std::string_view contents, std::wstring_view folder)
{
    const IniValues values = ReadIniSection(DecodeForeignText(contents), L"playlist");
    const bool describesEntries = ParseInt(ValueOf(values, L"Version")) >= 2;

    Entries entries;
    for (const int number : FileNumbersOf(values))
    {
        const auto field = [&](const wchar_t* name) { return ValueOf(values, name + std::to_wstring(number)); };
        const std::wstring path = ResolvePath(field(L"File"), folder);
        const EntryPtr& entry = entries.emplace_back(std::make_shared<PlaylistEntry>(path, path, 0));
        if (!describesEntries)
            continue;
        if (!field(L"Title").empty())
            entry->m_displayText = field(L"Title");
        entry->m_length = field(L"Length").empty() ? kUnknownLength : ParseInt(field(L"Length"));
    }
    return entries;
}

Entries ReadWpl(std::string_view contents, std::wstring_view folder)
{
    const std::wstring decoded = DecodeForeignText(contents);
    Entries entries;
    for (std::wstring_view text = decoded; !text.empty();)
    {
        std::wstring source{MediaSourceOf(TakeLine(text))};
        ReplaceAll(source, L"&apos;", L"'");
        ReplaceAll(source, L"&amp;", L"&");
        if (!source.empty())
            entries.push_back(std::make_shared<PlaylistEntry>(ResolvePath(source, folder)));
    }
    return entries;
}

std::string WriteM3u(const Entries& entries, M3uEncoding encoding)
{
    std::string file{encoding == M3uEncoding::Utf8 ? kUtf8Mark : ""};
    file.reserve(entries.size() * kTypicalEntrySize);
    file += "#EXTM3U\r\n";
    for (std::size_t position = 0; position < entries.size(); ++position)
    {
        if (position + 2 * kLookAhead < entries.size())
        {
            const PlaylistEntry& ahead = *entries[position + 2 * kLookAhead];
            __builtin_prefetch(&ahead.m_path);
            __builtin_prefetch(&ahead.m_displayText);
            __builtin_prefetch(&ahead.m_length);
        }
        if (position + kLookAhead < entries.size())
        {
            PrefetchText(entries[position + kLookAhead]->m_displayText);
            PrefetchText(entries[position + kLookAhead]->m_path);
        }
        const PlaylistEntry& entry = *entries[position];
        // A stand-in title would be taken for the real one, and other players show an empty one as a blank line;
        // a path alone is named by its file or by its tags, in any reader.
        if (!entry.m_awaitsTags && !entry.m_displayText.empty())
        {
            file.append(kExtinf).append(std::to_string(entry.m_length)).append(",");
            AppendLine(file, entry.m_displayText, encoding);
        }
        AppendLine(file, entry.m_path, encoding);
    }
    return file;
}

} // namespace ovra
