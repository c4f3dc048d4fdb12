#include "Songbook/Files/PlaylistFormats.h"

#include "Base/Encoding.h"
#include "Base/Numbers.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Songbook/List/EntryPrefetch.h"

#include <utf8.h>

#include <algorithm>
#include <map>
#include <optional>

namespace ovra {
namespace {

constexpr std::string_view kExtinf = "#EXTINF:";
constexpr std::wstring_view kExtinfText = L"#EXTINF:";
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

bool HoldsNul(std::wstring_view text)
{
    return text.find(L'\0') != std::wstring_view::npos;
}

// Other programs write PLS and WPL in any of four encodings, and seldom say which.
std::wstring DecodeForeignText(std::string_view contents)
{
    if (contents.starts_with(kUtf8Mark))
        return DecodeTextFile(contents);
    if (const std::optional<Utf16Shape> utf16 = DetectUtf16(contents))
        return Utf16ToWide(contents.substr(utf16->markSize), utf16->order);
    return DecodeUtf8OrAnsi(contents);
}

// One line of an M3U file as text. A line with a NUL character is no text in any encoding, and no more is one that is
// not UTF-8 in a file that this program wrote as UTF-8.
struct M3uLine
{
    std::wstring text;
    bool readable = true;
};

// The lines of an M3U file, decoded one at a time, since a decoded copy of a long list would cost more memory than its
// entries. UTF-16, which has no line of bytes, is decoded whole.
class M3uLines
{
public:
    // `own`: how this program wrote the file, when it did.
    M3uLines(std::string_view contents, std::optional<M3uEncoding> own)
        : m_strict(own.has_value()), m_endsWithLine(contents.empty() || contents.ends_with('\n'))
    {
        if (const std::optional<Utf16Shape> utf16 = DetectUtf16(contents))
        {
            m_utf16 = true;
            m_wide = Utf16ToWide(contents.substr(utf16->markSize), utf16->order);
            m_wideRest = m_wide;
            m_endsWithLine = m_wide.empty() || m_wide.ends_with(L'\n');
            return;
        }
        m_bytes = contents;
        if (contents.starts_with(kUtf8Mark))
        {
            m_encoding = Encoding::Utf8;
            m_bytes.remove_prefix(kUtf8Mark.size());
        }
        else if (own == M3uEncoding::Utf8) // and has lost its mark: its lines are UTF-8 where they are valid as such
        {
            m_encoding = Encoding::Utf8OrAnsi;
        }
    }

    // The last line has no line end, as none that this program writes.
    bool IsCut() const { return !m_endsWithLine; }

    std::optional<M3uLine> Next()
    {
        if (m_utf16)
        {
            if (m_wideRest.empty())
                return std::nullopt;
            M3uLine line{TakeLine(m_wideRest)};
            line.readable = !HoldsNul(line.text);
            return line;
        }
        if (m_bytes.empty())
            return std::nullopt;
        const std::string bytes = TakeLine(m_bytes);
        if (bytes.find('\0') != std::string::npos)
            return M3uLine{{}, false};
        switch (m_encoding)
        {
        case Encoding::Ansi:
            return M3uLine{NarrowToWide(bytes)};
        case Encoding::Utf8OrAnsi:
            return M3uLine{DecodeUtf8OrAnsi(bytes)};
        case Encoding::Utf8:
            break;
        }
        if (m_strict && !utf8::is_valid(bytes.begin(), bytes.end()))
            return M3uLine{{}, false};
        return M3uLine{Utf8ToWide(bytes)};
    }

private:
    enum class Encoding
    {
        Ansi,
        Utf8,
        Utf8OrAnsi
    };

    bool m_strict;
    bool m_endsWithLine;
    bool m_utf16 = false;
    std::string_view m_bytes;
    Encoding m_encoding = Encoding::Ansi;
    std::wstring m_wide;
    std::wstring_view m_wideRest;
};

struct Extinf
{
    int seconds = 0;
    std::wstring displayText;
};

Extinf ParseExtinfLine(std::wstring_view line)
{
    const std::size_t comma = line.find(L',');
    return {ParseInt(line.substr(kExtinfText.size())),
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
        if (HoldsNul(whole))
            continue;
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

// An "#EXTINF:" line describes the path line after it. A line that cannot be read is left out, with the description
// that goes with it.
M3uReading ReadM3uLines(M3uLines lines, std::wstring_view folder)
{
    M3uReading reading;
    while (std::optional<M3uLine> line = lines.Next())
    {
        Extinf info;
        const bool described = line->readable && line->text.starts_with(kExtinfText);
        if (described)
        {
            info = ParseExtinfLine(line->text);
            line = lines.Next();
            if (!line)
            {
                reading.damaged = true;
                break;
            }
        }
        if (!line->readable)
        {
            reading.damaged = true;
            continue;
        }
        if (line->text.empty() || line->text.starts_with(L'#'))
        {
            reading.damaged |= described;
            continue;
        }

        std::wstring path = ResolvePath(line->text, folder);
        if (info.displayText.empty())
            reading.entries.push_back(std::make_shared<PlaylistEntry>(std::move(path)));
        else
            reading.entries.push_back(
                std::make_shared<PlaylistEntry>(std::move(path), std::move(info.displayText), info.seconds));
    }
    reading.damaged |= lines.IsCut();
    return reading;
}

} // namespace

Entries ReadM3u(std::string_view contents, std::wstring_view folder)
{
    return ReadM3uLines(M3uLines{contents, std::nullopt}, folder).entries;
}

M3uReading ReadOwnM3u(std::string_view contents, std::wstring_view folder, M3uEncoding written)
{
    return ReadM3uLines(M3uLines{contents, written}, folder);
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
        const std::wstring line = TakeLine(text);
        std::wstring source{HoldsNul(line) ? std::wstring_view{} : MediaSourceOf(line)};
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
        if (HoldsNul(entry.m_path))
            continue;
        // A stand-in title would be taken for the real one, and other players show an empty one as a blank line;
        // a path alone is named by its file or by its tags, in any reader.
        if (!entry.m_awaitsTags && !entry.m_displayText.empty() && !HoldsNul(entry.m_displayText))
        {
            file.append(kExtinf).append(std::to_string(entry.m_length)).append(",");
            AppendLine(file, entry.m_displayText, encoding);
        }
        AppendLine(file, entry.m_path, encoding);
    }
    return file;
}

} // namespace ovra
