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

// Cuts the first line off the text. A line ends at CR, LF or CR LF, as other systems and programs write them; a run
// of CRs, as a text stream leaves when it is given CR LF, is one line end too.
template <typename Char>
std::basic_string<Char> TakeLine(std::basic_string_view<Char>& text)
{
    const auto isEnd = [](Char unit) { return unit == '\n' || unit == '\r'; };
    const auto end = static_cast<std::size_t>(std::ranges::find_if(text, isEnd) - text.begin());
    std::basic_string<Char> line{text.substr(0, end)};
    std::size_t next = end;
    while (next < text.size() && text[next] == '\r')
        ++next;
    if (next < text.size() && text[next] == '\n')
        ++next;
    text.remove_prefix(next);
    return line;
}

// Whether the text's last line has its line end.
template <typename Char>
bool EndsWithLine(std::basic_string_view<Char> text)
{
    return text.empty() || text.back() == '\n' || text.back() == '\r';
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
    return DecodeTextFile(contents);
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
        : m_strict(own.has_value()), m_endsWithLine(EndsWithLine(contents))
    {
        m_bytes = contents;
        if (const std::optional<Utf16Shape> utf16 = DetectUtf16(contents))
        {
            m_utf16 = true;
            m_wide = Utf16ToWide(contents.substr(utf16->markSize), utf16->order);
            m_wideRest = m_wide;
            m_endsWithLine = EndsWithLine<wchar_t>(m_wide);
        }
        else if (contents.starts_with(kUtf8Mark))
        {
            m_encoding = Encoding::Utf8;
            m_bytes.remove_prefix(kUtf8Mark.size());
        }
        else if (own != M3uEncoding::Ansi) // another program's, or this one's that lost its mark: its lines are UTF-8
        {                                  // where they are valid as such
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
            line.readable = !HoldsNul(line.text) && !TookCutOwnLine();
            return line;
        }
        if (m_bytes.empty())
            return std::nullopt;
        const std::string bytes = TakeLine(m_bytes);
        if (TookCutOwnLine() || bytes.find('\0') != std::string::npos)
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
    // Whether the line just taken is the last of a file of this program's that was cut there: it may have lost any
    // part of itself.
    bool TookCutOwnLine() const { return m_strict && IsCut() && (m_utf16 ? m_wideRest.empty() : m_bytes.empty()); }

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

// The numbers of the "File" keys that are really there, in order. The count may be missing, as in a file cut before
// its end, or wrong, and a huge one costs nothing.
std::vector<int> FileNumbersOf(const IniValues& values)
{
    constexpr std::wstring_view kFile = L"File";
    std::vector<int> numbers;
    for (const auto& [key, value] : values)
    {
        if (!StartsWithNoCase(key, kFile) || value.empty())
            continue;
        const std::wstring digits = key.substr(kFile.size());
        if (const int number = ParseInt(digits); number >= 0 && digits == std::to_wstring(number))
            numbers.push_back(number);
    }
    std::ranges::sort(numbers);
    return numbers;
}

bool IsXmlBlank(wchar_t character)
{
    return character == L' ' || character == L'\t' || character == L'\r' || character == L'\n';
}

int DigitValue(wchar_t digit)
{
    if (IsDigit(digit))
        return digit - L'0';
    const wchar_t letter = ToLower(digit);
    return letter >= L'a' && letter <= L'z' ? letter - L'a' + 10 : -1;
}

// A reference by number; nothing for one that names no character, or NUL.
std::optional<char32_t> CharacterOf(std::wstring_view digits, int base)
{
    constexpr char32_t kLast = 0x10FFFF;
    char32_t point = 0;
    for (const wchar_t digit : digits)
    {
        const int value = DigitValue(digit);
        if (value < 0 || value >= base || point > kLast)
            return std::nullopt;
        point = point * base + static_cast<char32_t>(value);
    }
    if (digits.empty() || point == 0 || point > kLast || (point >= 0xD800 && point < 0xE000))
        return std::nullopt;
    return point;
}

void AppendCharacter(std::wstring& text, char32_t point)
{
    if constexpr (sizeof(wchar_t) == 2)
    {
        if (point > 0xFFFF)
        {
            text += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
            point = 0xDC00 + ((point - 0x10000) & 0x3FF);
        }
    }
    text += static_cast<wchar_t>(point);
}

// The five named references and every numbered one. One that is not a reference stays as it is.
std::wstring DecodeReferences(std::wstring_view value)
{
    struct Named
    {
        std::wstring_view name;
        wchar_t character;
    };
    constexpr Named kNamed[] = {{L"amp", L'&'}, {L"apos", L'\''}, {L"quot", L'"'}, {L"lt", L'<'}, {L"gt", L'>'}};
    constexpr std::size_t kLongestReference = 10; // "&#x10FFFF;"
    std::wstring text;
    text.reserve(value.size());
    for (std::size_t at = 0; at < value.size();)
    {
        const std::size_t length =
            value[at] == L'&' ? value.substr(at, kLongestReference).find(L';') : std::wstring_view::npos;
        if (length == std::wstring_view::npos)
        {
            text += value[at++];
            continue;
        }
        const std::size_t end = at + length;
        const std::wstring_view name = value.substr(at + 1, length - 1);
        std::optional<char32_t> point;
        if (name.starts_with(L"#x") || name.starts_with(L"#X"))
            point = CharacterOf(name.substr(2), 16);
        else if (name.starts_with(L'#'))
            point = CharacterOf(name.substr(1), 10);
        else if (const auto named = std::ranges::find(kNamed, name, &Named::name); named != std::end(kNamed))
            point = named->character;
        if (!point)
        {
            text += value[at++];
            continue;
        }
        AppendCharacter(text, *point);
        at = end + 1;
    }
    return text;
}

// The "src" of every "<media" element, whichever quotes its attributes have and however the lines fall.
std::vector<std::wstring> MediaSourcesOf(std::wstring_view text)
{
    constexpr std::wstring_view kMedia = L"<media";
    std::vector<std::wstring> sources;
    for (std::size_t at = FindNoCase(text, kMedia); at != std::wstring_view::npos;)
    {
        std::wstring_view rest = text.substr(at + kMedia.size());
        const auto skipBlanks = [&] {
            while (!rest.empty() && IsXmlBlank(rest.front()))
                rest.remove_prefix(1);
        };
        const bool isMedia = rest.empty() || IsXmlBlank(rest.front()) || rest.front() == L'/' || rest.front() == L'>';
        std::optional<std::wstring_view> source;
        for (skipBlanks(); isMedia && !rest.empty() && rest.front() != L'>' && rest.front() != L'/'; skipBlanks())
        {
            const std::size_t nameEnd = std::min(rest.find_first_of(L" \t\r\n=/>"), rest.size());
            const std::wstring_view name = rest.substr(0, std::max<std::size_t>(nameEnd, 1));
            rest.remove_prefix(name.size());
            skipBlanks();
            if (rest.empty() || rest.front() != L'=')
                continue;
            rest.remove_prefix(1);
            skipBlanks();
            if (rest.empty() || (rest.front() != L'"' && rest.front() != L'\''))
                break; // no value that XML allows
            // No value holds a '<': a quote lost before one does not take the next element with it.
            const std::size_t close = rest.find_first_of(rest.front() == L'"' ? L"\"<" : L"'<", 1);
            if (close == std::wstring_view::npos || rest[close] == L'<')
                break;
            if (!source && EqualsNoCase(name, L"src"))
                source = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
        }
        if (source && !source->empty())
            sources.push_back(DecodeReferences(*source));
        const std::size_t next = FindNoCase(rest, kMedia);
        at = next == std::wstring_view::npos ? next : text.size() - rest.size() + next;
    }
    return sources;
}

void AppendLine(std::string& file, std::wstring_view text, M3uEncoding encoding)
{
    std::string line = encoding == M3uEncoding::Utf8 ? WideToUtf8(text) : WideStringToNarrow(text);
    std::ranges::replace_if(
        line, [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
    file.append(line).append("\r\n");
}

// An "#EXTINF:" line describes the path line right after it, and no other. A line that cannot be read is left out,
// with the description that goes with it.
M3uReading ReadM3uLines(M3uLines lines, std::wstring_view folder)
{
    M3uReading reading;
    std::optional<Extinf> pending;
    while (std::optional<M3uLine> line = lines.Next())
    {
        const bool describes = line->readable && line->text.starts_with(kExtinfText);
        const bool isPath = line->readable && !line->text.empty() && !line->text.starts_with(L'#');
        if (!isPath)
        {
            // A description whose path line was lost goes with it.
            reading.damaged |= pending.has_value() || !line->readable;
            pending = describes ? std::optional{ParseExtinfLine(line->text)} : std::nullopt;
            continue;
        }

        std::wstring path = ResolvePath(line->text, folder);
        if (!pending || pending->displayText.empty())
            reading.entries.push_back(std::make_shared<PlaylistEntry>(std::move(path)));
        else
            reading.entries.push_back(
                std::make_shared<PlaylistEntry>(std::move(path), std::move(pending->displayText), pending->seconds));
        pending.reset();
    }
    reading.damaged |= pending.has_value() || lines.IsCut();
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
    Entries entries;
    for (const std::wstring& source : MediaSourcesOf(DecodeForeignText(contents)))
    {
        if (!HoldsNul(source))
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
