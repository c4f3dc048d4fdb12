#include "Framework/Settings/SettingsFormat.h"

#include "Base/Encoding.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ovra {
namespace {

constexpr std::wstring_view kEscapedOpening = L"&\"";

struct Entity
{
    std::wstring_view character;
    std::wstring_view escaped;
};

// The ampersand is escaped first and restored last.
constexpr Entity kEntities[] = {{L"&", L"&amp;"}, {L"\"", L"&quot;"}, {L"<", L"&lt;"}, {L">", L"&gt;"}};

std::wstring QuoteValue(std::wstring value)
{
    if (value.find_first_of(L"\"<>") == std::wstring::npos)
        return L'"' + value + L'"';
    for (const Entity& entity : kEntities)
        ReplaceAll(value, entity.character, entity.escaped);
    return std::wstring{kEscapedOpening} + value + L'"';
}

std::wstring UnquoteValue(std::wstring_view quoted)
{
    const bool escaped = quoted.starts_with(kEscapedOpening);
    quoted.remove_prefix(escaped ? 1 : 0);
    std::wstring value{quoted.size() < 2 ? std::wstring_view{} : quoted.substr(1, quoted.size() - 2)};
    if (escaped)
    {
        for (const Entity& entity : kEntities | std::views::reverse)
            ReplaceAll(value, entity.escaped, entity.character);
    }
    return value;
}

// Turns comments, tabs and line ends into blanks. Quoted text is never part of a comment. Outside comments a tag's
// '<' or '>' ends any quote, as it ends the tag, so that a quote that lost its partner leaves the rest of the file
// alone.
void BlankComments(std::wstring& text)
{
    bool quoted = false;
    bool inComment = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        wchar_t& unit = text[i];
        const bool endsLine = unit == L'\r' || unit == L'\n';
        if (!inComment && (unit == L'<' || unit == L'>'))
            quoted = false;
        quoted ^= unit == L'"';
        if (!quoted)
            inComment = !endsLine && (inComment || (unit == L'/' && text[i + 1] == L'/'));
        if (endsLine || unit == L'\t' || (inComment && !quoted))
            unit = L' ';
    }
}

// Takes the next word of a tag, empty at the end. Blanks and slashes separate words, except inside quotes.
std::wstring_view NextToken(std::wstring_view& tag)
{
    std::size_t start = tag.size();
    std::size_t end = 0;
    for (bool quoted = false; end < tag.size(); ++end)
    {
        quoted ^= tag[end] == L'"';
        if (quoted)
            continue;
        if (tag[end] != L' ' && tag[end] != L'/')
            start = std::min(start, end);
        else if (start < end)
            break;
    }
    const std::wstring_view token = tag.substr(start, end - start);
    tag.remove_prefix(end);
    return token;
}

std::optional<std::size_t> FindLastUnquotedSlash(std::wstring_view tag)
{
    bool quoted = false;
    for (std::size_t i = tag.size(); i-- > 0;)
    {
        quoted ^= tag[i] == L'"';
        if (tag[i] == L'/' && !quoted)
            return i;
    }
    return std::nullopt;
}

bool IsBlank(std::wstring_view text)
{
    return text.find_first_not_of(L' ') == std::wstring_view::npos;
}

// The tabs and blanks before a position when they open its line, as the writer indents an element by its depth; -1
// when something else stands before it on the line.
int IndentationAt(std::wstring_view layout, std::size_t position)
{
    std::size_t lineStart = position;
    while (lineStart > 0 && (layout[lineStart - 1] == L'\t' || layout[lineStart - 1] == L' '))
        --lineStart;
    return lineStart == 0 || layout[lineStart - 1] == L'\n' ? static_cast<int>(position - lineStart) : -1;
}

// Builds the tree from the pieces between '<' and '>', in their order.
class TreeReader
{
public:
    explicit TreeReader(SettingsNode& root) : m_open{{L"", &root, -1}} {}

    // `opened` and `closed` tell whether a '<' stood before the piece and a '>' after it.
    void Read(std::wstring_view piece, bool opened, bool closed, int indentation)
    {
        if (!opened && !closed)
        {
            // Text between tags, which the writer never writes. A comment may leave a quote behind.
            std::wstring_view text = piece;
            m_whole &= NextToken(text).empty();
            return;
        }
        if (IsBlank(piece))
        {
            m_whole &= opened == closed; // a lone '<' or '>'
            return;
        }
        if (!opened || !closed)
        {
            m_whole = false;
            piece = Trim(piece, L" "); // a tag that lost its '<' or its '>'
        }

        const bool balanced = std::ranges::count(piece, L'"') % 2 == 0;
        m_whole &= balanced;
        const std::optional<std::size_t> slash = FindLastUnquotedSlash(piece);
        if (slash == 0u)
        {
            std::wstring_view rest = piece.substr(1);
            Close(NextToken(rest));
            return;
        }

        std::wstring_view tag = piece;
        const std::wstring_view name = NextToken(tag);
        if (name.empty())
            return;
        if (name.find_first_of(L"\"=") != std::wstring_view::npos)
        {
            m_whole = false; // the rest of a tag whose start was lost
            return;
        }
        if (m_open.size() >= SettingsNode::kMaxDepth)
        {
            m_tooDeep += slash ? 0 : 1;
            return;
        }
        SettingsNode& element = m_open.back().node->AppendChild(std::wstring{name});
        ReadAttributes(tag, balanced, element);
        if (indentation >= 0)
            m_indentations.emplace(&element, indentation);
        if (!slash)
            m_open.push_back({name, &element, indentation});
    }

    // Whether everything was read, and nothing was left open.
    bool Finish()
    {
        m_whole &= m_tooDeep == 0;
        while (m_open.size() > 1)
            EndLeftOpen();
        return m_whole;
    }

private:
    struct OpenElement
    {
        std::wstring_view name;
        SettingsNode* node;
        int indentation; // -1 when it did not open its line
    };

    static void ReadAttributes(std::wstring_view tag, bool balanced, SettingsNode& element)
    {
        for (std::wstring_view token = NextToken(tag); !token.empty(); token = NextToken(tag))
        {
            // A quote without its partner runs to the end, so only the last word can be broken.
            if (!balanced && tag.empty())
                return;
            const std::size_t equals = token.find(L'=');
            element.AppendChild(std::wstring{token.substr(0, equals)},
                                equals == std::wstring_view::npos ? L"" : UnquoteValue(token.substr(equals + 1)));
        }
    }

    // Closes the innermost open element of that name, and those opened inside it.
    void Close(std::wstring_view name)
    {
        // Below the deepest element that is kept, names are not compared.
        if (m_tooDeep > 0)
        {
            --m_tooDeep;
            return;
        }
        const auto named = std::find_if(m_open.rbegin(), std::prev(m_open.rend()),
                                        [&](const OpenElement& open) { return EqualsNoCase(open.name, name); });
        if (named == std::prev(m_open.rend()))
        {
            m_whole = false;
            return;
        }
        for (auto inner = std::distance(m_open.rbegin(), named); inner > 0; --inner)
            EndLeftOpen();
        m_open.pop_back();
    }

    // The innermost open element lost its closing tag or its '/'. In the second case, the elements that followed it
    // at its own indentation or less were its siblings.
    void EndLeftOpen()
    {
        m_whole = false;
        const OpenElement element = m_open.back();
        m_open.pop_back();
        if (element.indentation < 0)
            return;
        for (const SettingsNode& child : element.node->GetChildren())
        {
            const auto found = m_indentations.find(&child);
            if (found != m_indentations.end() && found->second <= element.indentation)
            {
                element.node->MoveChildrenTo(*m_open.back().node, child);
                return;
            }
        }
    }

    std::vector<OpenElement> m_open; // the root first
    std::size_t m_tooDeep = 0;       // open elements below the deepest that is kept
    std::unordered_map<const SettingsNode*, int> m_indentations;
    bool m_whole = true;
};

void WriteNode(const SettingsNode& node, std::size_t depth, std::wstring& text)
{
    for (const SettingsNode& element : node.GetChildren())
    {
        if (element.IsLeaf())
            continue;
        text.append(depth, L'\t').append(L"<").append(element.GetName());
        for (const SettingsNode& child : element.GetChildren())
        {
            if (child.IsLeaf())
                text.append(L" ").append(child.GetName()).append(L"=").append(QuoteValue(child.GetValue()));
        }
        if (std::ranges::all_of(element.GetChildren(), &SettingsNode::IsLeaf))
        {
            text.append(L" />\n");
            continue;
        }
        text.append(L">\n");
        WriteNode(element, depth + 1, text);
        text.append(depth, L'\t').append(L"</").append(element.GetName()).append(L">\n");
    }
}

} // namespace

ParsedSettings ParseSettings(std::string_view contents)
{
    DecodedText decoded = DecodeTextFileChecked(contents);
    std::wstring& text = decoded.text;
    const bool nuls = std::erase(text, L'\0') > 0;
    ReplaceAll(text, L"\r\n", L"\n");
    const std::wstring layout = text;
    BlankComments(text);

    ParsedSettings parsed;
    TreeReader reader{parsed.root};
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = std::min(text.find_first_of(L"<>", start), text.size());
        const bool opened = start > 0 && text[start - 1] == L'<';
        const bool closed = end < text.size() && text[end] == L'>';
        const std::size_t tagStart = opened ? start - 1 : std::min(text.find_first_not_of(L' ', start), end);
        reader.Read(std::wstring_view{text}.substr(start, end - start), opened, closed,
                    IndentationAt(layout, tagStart));
        start = end + 1;
    }
    parsed.whole = reader.Finish() && decoded.intact && !nuls && !contents.empty();
    return parsed;
}

std::string WriteSettings(const SettingsNode& root)
{
    std::wstring text;
    WriteNode(root, 0, text);
    ReplaceAll(text, L"\n", L"\r\n");
    return std::string{kUtf8Mark} + WideToUtf8(text);
}

} // namespace ovra
