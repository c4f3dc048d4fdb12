#include "Framework/Settings/SettingsFormat.h"

#include "Base/Encoding.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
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

// A run of NULs is where the text was lost: a piece of a tag that reaches it ends with one of them.
bool HoldsNul(std::wstring_view text)
{
    return text.find(L'\0') != std::wstring_view::npos;
}

// The tabs and blanks before a position when they open its line, as the writer indents an element by its depth.
struct Indentation
{
    int depth = -1;     // -1 when something else stands before it on the line
    bool least = false; // lost text stands before it, which may have held more of them
};

Indentation IndentationAt(std::wstring_view layout, std::size_t position)
{
    std::size_t lineStart = position;
    while (lineStart > 0 && (layout[lineStart - 1] == L'\t' || layout[lineStart - 1] == L' '))
        --lineStart;
    const auto depth = static_cast<int>(position - lineStart);
    if (lineStart == 0 || layout[lineStart - 1] == L'\n')
        return {depth};
    return layout[lineStart - 1] == L'\0' ? Indentation{depth, true} : Indentation{};
}

// Builds the tree from the pieces between '<' and '>', in their order.
class TreeReader
{
public:
    explicit TreeReader(SettingsNode& root) : m_open{{L"", &root, -1}} {}

    // `opened` and `closed` tell whether a '<' stood before the piece and a '>' after it.
    void Read(std::wstring_view piece, bool opened, bool closed, Indentation indentation)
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
        std::optional<std::size_t> slash = FindLastUnquotedSlash(piece);
        if (slash == 0u)
        {
            std::wstring_view rest = piece.substr(1);
            Close(NextToken(rest), indentation);
            return;
        }
        // Before lost text, only a '/' that ends what is left closes the element: not one in a broken value.
        if (HoldsNul(piece) && !(balanced && Trim(piece.substr(0, piece.find(L'\0')), L" ").ends_with(L'/')))
            slash.reset();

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
        // An element whose name was lost is read on, but not kept, so that its contents are lost with it.
        m_nameLost = HoldsNul(name);
        SettingsNode& element = (m_nameLost ? &m_lost : m_open.back().node)->AppendChild(std::wstring{name});
        ReadAttributes(tag, balanced, element);
        if (indentation.depth >= 0)
            m_indentations.emplace(&element, indentation);
        if (!slash)
        {
            m_open.push_back(
                {name, &element, indentation.least ? -1 : indentation.depth, m_nameLost ? Kind::NameLost : Kind::Kept});
        }
    }

    // What follows lost text up to the next '<' or '>', after the piece before it. Where a '>' ends it, it may be the
    // rest of that piece's tag or of another that began in the lost text: what that opens is kept only once the end
    // of an element around it shows it to be the first.
    void ReadAfterLoss(std::wstring_view rest, bool closed)
    {
        if (std::exchange(m_nameLost, false) || !closed || Trim(rest, L" ").ends_with(L'/'))
            return;
        if (m_open.size() >= SettingsNode::kMaxDepth)
            ++m_tooDeep;
        else
            m_open.push_back({{}, &m_lost.AppendChild({}), -1, Kind::EndUnsure});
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
    enum class Kind
    {
        Kept,
        NameLost,  // kept nowhere, with all that it holds
        EndUnsure, // kept nowhere until its end shows where it belongs
    };

    struct OpenElement
    {
        std::wstring_view name;
        SettingsNode* node;
        int indentation; // -1 when it did not open its line
        Kind kind = Kind::Kept;
    };

    static void ReadAttributes(std::wstring_view tag, bool balanced, SettingsNode& element)
    {
        for (std::wstring_view token = NextToken(tag); !token.empty(); token = NextToken(tag))
        {
            // A quote without its partner runs to the end, so only the last word can be broken; so can the word
            // that reaches lost text.
            if ((!balanced && tag.empty()) || HoldsNul(token))
                return;
            const std::size_t equals = token.find(L'=');
            element.AppendChild(std::wstring{token.substr(0, equals)},
                                equals == std::wstring_view::npos ? L"" : UnquoteValue(token.substr(equals + 1)));
        }
    }

    // Closes the innermost open element of that name, and those opened inside it.
    void Close(std::wstring_view name, Indentation indentation)
    {
        // Below the deepest element that is kept, names are not compared.
        if (m_tooDeep > 0)
        {
            --m_tooDeep;
            return;
        }
        if (HoldsNul(name))
        {
            // Cut by lost text: as the writer closes the innermost element, it may name that one in part.
            m_whole = false;
            const OpenElement& innermost = m_open.back();
            if (m_open.size() > 1 &&
                (innermost.kind != Kind::Kept || StartsWithNoCase(innermost.name, name.substr(0, name.find(L'\0')))))
                m_open.pop_back();
            return;
        }
        const auto named = std::find_if(m_open.rbegin(), std::prev(m_open.rend()), [&](const OpenElement& open) {
            return open.kind == Kind::Kept && EqualsNoCase(open.name, name);
        });
        if (named == std::prev(m_open.rend()))
        {
            // The end of an element whose start was damaged: all that it holds is lost with it. Where that start was
            // lost altogether, the elements indented deeper than this end were inside it, and those after lost text
            // may have been.
            m_whole = false;
            if (m_open.back().kind != Kind::Kept)
                m_open.pop_back();
            else if (indentation.depth >= 0 && !indentation.least)
                DiscardChildren(*m_open.back().node,
                                [&](Indentation child) { return child.least || child.depth > indentation.depth; });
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
        if (element.kind == Kind::EndUnsure && !element.node->IsLeaf())
        {
            // It was the rest of the tag before the lost text, since it had no end of its own.
            element.node->MoveChildrenTo(*m_open.back().node, element.node->GetChildren().front());
            return;
        }
        if (element.indentation < 0)
            return;
        // One after lost text may have been indented deeper, so it cannot be placed.
        DiscardChildren(*element.node,
                        [&](Indentation child) { return child.least && child.depth <= element.indentation; });
        for (const SettingsNode& child : element.node->GetChildren())
        {
            const auto found = m_indentations.find(&child);
            if (found != m_indentations.end() && found->second.depth <= element.indentation)
            {
                element.node->MoveChildrenTo(*m_open.back().node, child);
                return;
            }
        }
    }

    // Moves the children whose indentation is known and matches into the lost nodes, keeping the others in order.
    template <typename Matches>
    void DiscardChildren(SettingsNode& parent, Matches matches)
    {
        for (auto child = parent.GetChildren().begin(); child != parent.GetChildren().end();)
        {
            const auto found = m_indentations.find(&*child);
            const SettingsNode& current = *child++;
            if (found == m_indentations.end() || !matches(found->second))
                continue;
            const bool last = child == parent.GetChildren().end();
            parent.MoveChildrenTo(m_lost, current);
            if (!last)
                m_lost.MoveChildrenTo(parent, *child);
        }
    }

    std::vector<OpenElement> m_open; // the root first
    SettingsNode m_lost;             // holds what is not kept, or not yet
    bool m_nameLost = false;         // in the piece just read
    std::size_t m_tooDeep = 0;       // open elements below the deepest that is kept
    std::unordered_map<const SettingsNode*, Indentation> m_indentations;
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
    const bool nuls = HoldsNul(text);
    ReplaceAll(text, L"\r\n", L"\n");
    const std::wstring layout = text;
    BlankComments(text);

    // A run of NULs breaks the text as a '>' and a '<' would: the word that it reaches is lost, and so is what follows
    // it up to the next '<' or '>', since the run may have taken the end of one tag and the start of another with it.
    constexpr std::wstring_view kBreaks{L"<>\0", 3};
    ParsedSettings parsed;
    TreeReader reader{parsed.root};
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = std::min(text.find_first_of(kBreaks, start), text.size());
        const bool opened = start > 0 && text[start - 1] == L'<';
        const bool closed = end < text.size() && text[end] == L'>';
        const bool lost = end < text.size() && text[end] == L'\0';
        const std::size_t tagStart = opened ? start - 1 : std::min(text.find_first_not_of(L' ', start), end);
        const std::wstring_view piece = std::wstring_view{text}.substr(start, end - start + (lost ? 1 : 0));
        if (start > 0 && text[start - 1] == L'\0')
            reader.ReadAfterLoss(piece, closed);
        else
            reader.Read(piece, opened, closed, IndentationAt(layout, tagStart));
        start = lost ? std::min(text.find_first_not_of(L'\0', end), text.size()) : end + 1;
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
