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

// Whether a name reads back as it is: a run of characters that end no word, open no value and end no tag.
bool IsPlainName(std::wstring_view name)
{
    return !name.empty() && std::ranges::none_of(name, [](wchar_t unit) {
        return unit <= L' ' || unit == 0x7F || unit == L'"' || unit == L'<' || unit == L'>' || unit == L'/' ||
               unit == L'=';
    });
}

// Turns comments, tabs and line ends into blanks. A comment runs from "//" outside quotes to the end of its line.
// A tag's '<' or '>' ends any quote, as it ends the tag, so that a quote that lost its partner leaves the rest of the
// file alone; and a comment begins only where a word may, so that after such a quote an address's "//" is none.
void BlankComments(std::wstring& text)
{
    bool quoted = false;
    bool inComment = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        wchar_t& unit = text[i];
        const bool endsLine = unit == L'\r' || unit == L'\n';
        if (inComment)
        {
            inComment = !endsLine;
            unit = L' ';
            continue;
        }
        if (unit == L'<' || unit == L'>')
            quoted = false;
        quoted ^= unit == L'"';
        inComment = !quoted && unit == L'/' && text[i + 1] == L'/' &&
                    (i == 0 || std::wstring_view{L" \t\r\n>"}.find(text[i - 1]) != std::wstring_view::npos);
        if (endsLine || unit == L'\t' || inComment)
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

// The first word of a tag, its name, whatever quotes it holds.
std::wstring_view FirstWord(std::wstring_view& tag)
{
    const std::size_t start = std::min(tag.find_first_not_of(L" /"), tag.size());
    const std::size_t end = std::min(tag.find_first_of(L" /", start), tag.size());
    const std::wstring_view word = tag.substr(start, end - start);
    tag.remove_prefix(end);
    return word;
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

// The attributes of a tag whose quotes pair, in order, and whether each could be read. A word without '=' is a name
// with an empty value.
bool ReadAttributes(std::wstring_view tag, SettingsNode& element)
{
    bool whole = true;
    for (std::wstring_view token = NextToken(tag); !token.empty(); token = NextToken(tag))
    {
        // The word that reaches lost text may be cut, unless its value was closed before it.
        if (HoldsNul(token))
        {
            token = token.substr(0, token.find(L'\0'));
            if (!token.ends_with(L'"') || std::ranges::count(token, L'"') != 2)
                return whole;
        }
        const std::size_t equals = token.find(L'=');
        const std::wstring_view quoted = equals == std::wstring_view::npos ? L"" : token.substr(equals + 1);
        // A value is written between quotes: where something else took the place of one, it cannot be told.
        if (!quoted.empty() && !((quoted.starts_with(L'"') || quoted.starts_with(kEscapedOpening)) &&
                                 quoted.ends_with(L'"') && quoted.size() >= 2))
        {
            whole = false;
            continue;
        }
        element.AppendChild(std::wstring{token.substr(0, equals)}, UnquoteValue(quoted));
    }
    return whole;
}

// The attributes of a tag that lost a quote, or holds one too many: where quotes do not pair, none can be trusted to
// open a value, so only the words that are whole attributes on their own count. Each is a plain name, '=', a quoted
// value that holds no quote, and the end of the word. A value that ends in '=' is taken for the text between a lost
// quote and the next attribute's.
void ReadWholeAttributes(std::wstring_view tag, SettingsNode& element)
{
    constexpr auto npos = std::wstring_view::npos;
    for (std::size_t start = tag.find_first_not_of(L" /"); start < tag.size();
         start = tag.find_first_not_of(L" /", start))
    {
        const std::size_t equals = std::min(tag.find_first_of(L" /=", start), tag.size());
        const std::wstring_view name = tag.substr(start, equals - start);
        std::wstring_view value = equals < tag.size() && tag[equals] == L'=' ? tag.substr(equals + 1) : L"";
        const std::size_t opening = value.starts_with(L"&\"") ? 1 : value.starts_with(L'"') ? 0 : npos;
        const std::size_t closing = opening == npos ? npos : value.find(L'"', opening + 1);
        if (closing != npos)
            value = value.substr(0, closing + 1);
        const std::size_t end = equals + 1 + value.size();
        if (closing != npos && IsPlainName(name) &&
            (end == tag.size() || std::wstring_view{L" /\0"}.find(tag[end]) != npos) && !value.ends_with(L"=\"") &&
            !value.ends_with(L"=&\"") && !HoldsNul(value))
        {
            element.AppendChild(std::wstring{name}, UnquoteValue(value));
            start = end;
            continue;
        }
        start = std::min(tag.find(L' ', start), tag.size());
    }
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
    if (lineStart == 0 || layout[lineStart - 1] == L'\n' || layout[lineStart - 1] == L'\r')
        return {depth};
    return layout[lineStart - 1] == L'\0' ? Indentation{depth, true} : Indentation{};
}

// The same for a tag that lost its '<', which a line end may have taken: the tabs and blanks before it on the lines
// that hold nothing else count.
Indentation IndentationAfterBlankLines(std::wstring_view layout, std::size_t position)
{
    Indentation indentation = IndentationAt(layout, position);
    std::size_t start = position - static_cast<std::size_t>(std::max(indentation.depth, 0));
    while (indentation.depth >= 0 && !indentation.least && start > 0)
    {
        while (start > 0 && (layout[start - 1] == L'\r' || layout[start - 1] == L'\n'))
            --start;
        const Indentation before = IndentationAt(layout, start);
        if (before.depth <= 0)
            break;
        indentation = {indentation.depth + before.depth, before.least};
        start -= static_cast<std::size_t>(before.depth);
    }
    return indentation;
}

// Fewer lost characters cannot have held the end of one tag and the start of another.
constexpr std::size_t kLeastLostTagBreak = 3; // ">\n<"

// What surrounds a piece of the text between two breaks.
struct Edges
{
    bool opened = false;   // a '<' stands before it
    bool closed = false;   // a '>' stands after it
    bool afterTag = true;  // its '<' follows the '>' of the tag before, or nothing: it did not break that tag
    bool cut = false;      // the end of the text cuts it
    bool doubtful = false; // the character that opens it may stand for a lost one, or have become part of the name
};

// Builds the tree from the pieces between '<' and '>', in their order. Every step is in the size of the piece, or
// of what it moves once, so the time is linear in the text.
class TreeReader
{
public:
    explicit TreeReader(SettingsNode& root) : m_open{{L"", &root, -1}} {}

    void Read(std::wstring_view piece, Edges edges, Indentation indentation)
    {
        const bool lostOpening = !edges.opened;
        if (!edges.opened && !edges.closed)
        {
            // Text between tags, which the writer never writes. A comment may leave a quote behind.
            std::wstring_view text = piece;
            m_whole &= NextToken(text).empty();
            return;
        }
        if (IsBlank(piece))
        {
            m_whole &= edges.opened == edges.closed; // a lone '<' or '>'
            return;
        }
        if (!edges.opened || !edges.closed)
        {
            m_whole = false;
            piece = Trim(piece, L" "); // a tag that lost its '<' or its '>'
        }
        // Where a tag opens its line, a '/' before more than a name stands for its lost '<'.
        if (!edges.opened && piece.starts_with(L'/') && indentation.depth >= 0)
        {
            std::wstring_view rest = piece.substr(1);
            FirstWord(rest);
            if (!IsBlank(rest))
            {
                piece.remove_prefix(1);
                edges.opened = edges.doubtful = true;
            }
        }
        // The rest of a tag that a stray '<' or '>' broke is no tag: one that lost its own '<' opens its line, where
        // the writer puts every tag.
        if ((!edges.opened || !edges.afterTag) && indentation.depth < 0)
        {
            // Where it is the rest of the innermost element's tag, what broke it may have taken that one's name.
            m_whole = false;
            if (m_open.back().node == m_lastRead)
                m_open.back().nameDoubtful = true;
            return;
        }
        // Nor is one that lost its '<' where the writer could not have put it inside the innermost element.
        const int innermost = m_open.back().indentation;
        if (lostOpening && m_open.size() > 1 && innermost >= 0 && indentation.depth <= innermost)
        {
            m_whole = false;
            return;
        }

        const bool balanced = std::ranges::count(piece, L'"') % 2 == 0;
        m_whole &= balanced;
        const std::wstring_view trimmed = Trim(piece, L" ");
        bool closing = trimmed.starts_with(L'/');
        bool empty = trimmed.size() > 1 && trimmed.ends_with(L'/');
        if (balanced)
        {
            const std::optional<std::size_t> slash = FindLastUnquotedSlash(piece);
            closing = slash == 0u;
            empty = slash.has_value() && !closing;
        }
        if (closing)
        {
            std::wstring_view rest = trimmed.substr(1);
            Close(FirstWord(rest), indentation, edges.cut);
            return;
        }
        // Before lost text, only a '/' that ends what is left closes the element: not one in a broken value.
        if (HoldsNul(piece))
            empty = balanced && Trim(piece.substr(0, piece.find(L'\0')), L" ").ends_with(L'/');

        std::wstring_view tag = piece;
        const std::wstring_view name = FirstWord(tag);
        if (name.empty())
            return;
        // A name cut by lost text is read on, but not kept, so that its contents are lost with it. One that cannot be
        // a name is the rest of a tag whose start was lost, or, where it opens its line as the writer puts a tag, a
        // damaged name whose end may yet give it back.
        const bool nameLost = HoldsNul(name);
        Kind kind = nameLost ? Kind::NameLost : Kind::Kept;
        if (!nameLost && !IsPlainName(name))
        {
            m_whole = false;
            if (!edges.opened || indentation.depth < 0 || indentation.least)
                return;
            kind = Kind::NameDamaged;
        }
        if (m_open.size() >= SettingsNode::kMaxDepth)
        {
            m_tooDeep += empty ? 0 : 1;
            return;
        }
        m_nameLost = nameLost;
        SettingsNode& element = (kind == Kind::Kept ? m_open.back().node : &m_lost)->AppendChild(std::wstring{name});
        m_lastRead = &element;
        if (balanced)
            m_whole &= ReadAttributes(tag, element);
        else
            ReadWholeAttributes(tag, element);
        if (indentation.depth >= 0)
            m_placements.emplace(&element, Placement{indentation, m_losses});
        if (!empty)
        {
            const int depth = indentation.least ? -1 : indentation.depth;
            const int parentDepth = m_open.back().depth;
            m_open.push_back({name, &element, depth, kind, m_losses, !edges.opened || !edges.closed || edges.doubtful,
                              parentDepth < 0 || depth > parentDepth ? depth : parentDepth + 1});
        }
    }

    // What follows lost text up to the next '<' or '>', after the piece before it. Where a '>' ends it, it may be the
    // rest of that piece's tag or of another that began in the lost text: what that opens is kept only once the end
    // of an element around it shows it to be the first.
    void ReadAfterLoss(std::wstring_view rest, bool closed, std::size_t lostLength)
    {
        m_losses += lostLength >= kLeastLostTagBreak ? 1 : 0;
        if (std::exchange(m_nameLost, false) || !closed || Trim(rest, L" ").ends_with(L'/'))
            return;
        if (m_open.size() >= SettingsNode::kMaxDepth)
            ++m_tooDeep;
        else
            m_open.push_back({{}, &m_lost.AppendChild({}), -1, Kind::EndUnsure, m_losses});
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
        NameLost,    // kept nowhere, with all that it holds
        NameDamaged, // kept nowhere unless its end gives it a name
        EndUnsure,   // kept nowhere until its end shows where it belongs
    };

    struct OpenElement
    {
        std::wstring_view name;
        SettingsNode* node;
        int indentation; // -1 when it did not open its line
        Kind kind = Kind::Kept;
        std::size_t losses = 0;    // the runs of lost text before it
        bool nameDoubtful = false; // its tag lost the '<' or '>' beside the name, which may have become part of it
        // Its indentation where the writer could have written it, else one more than its parent's, when known.
        int depth = -1;
    };

    // Closes the innermost open element of that name, and those opened inside it. A closing tag that names nothing
    // open ends the innermost element where it stands at that one's indentation, and nothing lost since it opened
    // could have held another; a cut one ends it where it begins its name.
    void Close(std::wstring_view name, Indentation indentation, bool cut)
    {
        // Below the deepest element that is kept, names are not compared.
        if (m_tooDeep > 0)
        {
            --m_tooDeep;
            return;
        }
        if (cut || HoldsNul(name))
        {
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
        // After lost text, an end at another indentation than the element of its name may be that of another whose
        // start was lost.
        const bool elsewhere = named != std::prev(m_open.rend()) && named->losses != m_losses &&
                               named->indentation >= 0 && indentation.depth >= 0 && !indentation.least &&
                               named->indentation != indentation.depth;
        if (named != std::prev(m_open.rend()) && !elsewhere)
        {
            for (auto inner = std::distance(m_open.rbegin(), named); inner > 0; --inner)
                EndLeftOpen();
            m_open.pop_back();
            return;
        }

        m_whole = false;
        if (indentation.depth < 0)
        {
            if (m_open.size() > 1 && m_open.back().kind != Kind::Kept)
                m_open.pop_back();
            return;
        }
        // The elements indented deeper than an end lost theirs.
        if (!indentation.least)
        {
            while (m_open.size() > 1 && m_open.back().indentation > indentation.depth)
                EndLeftOpen();
        }
        const OpenElement& innermost = m_open.back();
        const bool sure = !indentation.least && innermost.losses == m_losses;
        if (m_open.size() > 1 && sure && innermost.indentation == indentation.depth)
        {
            if (TakesNameOfEnd(innermost, name))
            {
                // All that followed the element went into it, so it is the last of its parent's.
                SettingsNode& parent = *m_open.end()[-2].node;
                if (innermost.kind == Kind::Kept)
                    parent.MoveLastChildrenTo(m_lost, 1);
                Wrap(*innermost.node, innermost.node->GetChildren().size(), parent, name, indentation);
            }
            m_open.pop_back();
        }
        else if (m_open.size() > 1 && innermost.kind != Kind::Kept)
            m_open.pop_back();
        else if (m_open.size() == 1 || (innermost.indentation >= 0 && indentation.depth >= innermost.indentation))
            EndLostStart(name, indentation, sure && indentation.depth > innermost.indentation, innermost.losses);
    }

    // Whether the end of an element gives it a better name than its start: where that was damaged, or where one of
    // the tag's breaks beside it was lost, as a byte that stands for it then belongs to the name.
    static bool TakesNameOfEnd(const OpenElement& element, std::wstring_view name)
    {
        if (!IsPlainName(name) || EqualsNoCase(element.name, name))
            return false;
        switch (element.kind)
        {
        case Kind::Kept:
            return element.nameDoubtful;
        case Kind::NameDamaged:
            return true;
        case Kind::NameLost:
            return StartsWithNoCase(name, element.name.substr(0, element.name.find(L'\0')));
        case Kind::EndUnsure:
            return false;
        }
        return false;
    }

    // The end of an element whose start was lost: the elements at the end of the innermost one that are indented
    // deeper than it were inside it, and so may be those after lost text. Where nothing was lost since the innermost
    // one opened, they go into an element of the name that the end gives; else they are lost with it.
    void EndLostStart(std::wstring_view name, Indentation indentation, bool sure, std::size_t losses)
    {
        SettingsNode& parent = *m_open.back().node;
        std::size_t inside = 0;
        for (auto child = parent.GetChildren().rbegin(); child != parent.GetChildren().rend(); ++child, ++inside)
        {
            const auto found = m_placements.find(&*child);
            if (found == m_placements.end())
                break;
            const auto& [placed, lossesBefore] = found->second;
            if (sure ? placed.least || placed.depth <= indentation.depth
                     : lossesBefore == losses || (!placed.least && placed.depth <= indentation.depth))
                break;
        }
        if (inside > 0)
            Wrap(parent, inside, sure && IsPlainName(name) ? parent : m_lost, name, indentation);
    }

    // Moves the last children of one node into a new element at the end of another.
    void Wrap(SettingsNode& from, std::size_t count, SettingsNode& to, std::wstring_view name, Indentation indentation)
    {
        SettingsNode element{std::wstring{name}};
        from.MoveLastChildrenTo(element, count);
        m_placements.emplace(&to.AppendNode(std::move(element)), Placement{indentation, m_losses});
    }

    // The innermost open element lost its closing tag or its '/'. In the second case, the elements that followed it
    // at its own indentation or less were its siblings.
    void EndLeftOpen()
    {
        m_whole = false;
        const OpenElement element = m_open.back();
        m_open.pop_back();
        SettingsNode& node = *element.node;
        SettingsNode& parent = *m_open.back().node;
        if (element.kind == Kind::EndUnsure)
        {
            // It was the rest of the tag before the lost text, since it had no end of its own.
            node.MoveLastChildrenTo(parent, node.GetChildren().size());
            return;
        }
        const int depth = element.depth;
        if (depth < 0)
            return;
        const auto indentationOf = [&](const SettingsNode& child) {
            const auto found = m_placements.find(&child);
            return found == m_placements.end() ? Indentation{} : found->second.indentation;
        };
        // One after lost text may have been indented deeper, so it cannot be placed.
        node.MoveChildrenIf(m_lost, [&](const SettingsNode& child) {
            const Indentation indentation = indentationOf(child);
            return indentation.least && indentation.depth <= depth;
        });
        std::size_t inside = 0;
        for (const SettingsNode& child : node.GetChildren())
        {
            const Indentation indentation = indentationOf(child);
            if (indentation.depth >= 0 && indentation.depth <= depth)
            {
                node.MoveLastChildrenTo(parent, node.GetChildren().size() - inside);
                return;
            }
            ++inside;
        }
    }

    std::vector<OpenElement> m_open;          // the root first
    SettingsNode m_lost;                      // holds what is not kept, or not yet
    bool m_nameLost = false;                  // in the piece just read
    const SettingsNode* m_lastRead = nullptr; // the element of the last tag read
    std::size_t m_tooDeep = 0;                // open elements below the deepest that is kept
    std::size_t m_losses = 0;                 // runs of lost text so far
    // Where the elements that opened their lines stood, and how many runs of lost text came before them.
    struct Placement
    {
        Indentation indentation;
        std::size_t losses = 0;
    };
    std::unordered_map<const SettingsNode*, Placement> m_placements;
    bool m_whole = true;
};

void WriteNode(const SettingsNode& node, std::size_t depth, std::wstring& text)
{
    for (const SettingsNode& element : node.GetChildren())
    {
        // A name that would not read back as it is would damage the file, so it is not written, nor what it holds.
        if (element.IsLeaf() || !IsPlainName(element.GetName()))
            continue;
        text.append(depth, L'\t').append(L"<").append(element.GetName());
        for (const SettingsNode& child : element.GetChildren())
        {
            if (child.IsLeaf() && IsPlainName(child.GetName()))
                text.append(L" ").append(child.GetName()).append(L"=").append(QuoteValue(child.GetValue()));
        }
        if (std::ranges::none_of(element.GetChildren(), [](const SettingsNode& child) {
                return !child.IsLeaf() && IsPlainName(child.GetName());
            }))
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
    bool afterTag = true;
    bool afterText = true;  // the piece before holds text between tags
    bool afterBlank = true; // and nothing but blanks
    std::size_t lostLength = 0;
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = std::min(text.find_first_of(kBreaks, start), text.size());
        Edges edges{.opened = start > 0 && text[start - 1] == L'<', .afterTag = afterTag};
        edges.closed = end < text.size() && text[end] == L'>';
        edges.cut = edges.opened && end == text.size();
        const bool lost = end < text.size() && text[end] == L'\0';
        std::size_t tagStart = edges.opened ? start - 1 : std::min(text.find_first_not_of(L' ', start), end);
        if (start > 1 && text[start - 1] == L'<' && text[start - 2] == L'<')
        {
            // A lone '<' right before: the tag begins at the first.
            tagStart = start - 2;
            edges.doubtful = true;
        }
        else if (start > 0 && text[start - 1] == L'>' && afterBlank && IndentationAt(layout, start - 1).depth >= 0)
        {
            // A '>' where a line's tag begins, with nothing before it that it could end, stands for a lost '<'.
            tagStart = start - 1;
            edges.opened = edges.doubtful = true;
        }
        const std::wstring_view piece = std::wstring_view{text}.substr(start, end - start + (lost ? 1 : 0));
        if (start > 0 && text[start - 1] == L'\0')
        {
            // One character lost where a line's tag begins was its '<'.
            tagStart = start - lostLength;
            if (afterText && lostLength == 1 && IndentationAt(layout, tagStart).depth >= 0)
                reader.Read(piece, {.closed = edges.closed, .afterTag = afterTag}, IndentationAt(layout, tagStart));
            else
                reader.ReadAfterLoss(piece, edges.closed, lostLength);
        }
        else if (edges.opened || edges.closed)
            reader.Read(piece, edges,
                        edges.opened ? IndentationAt(layout, tagStart) : IndentationAfterBlankLines(layout, tagStart));
        else
            reader.Read(piece, edges, {}); // text between tags, which has no indentation of its own
        if (!edges.opened || !IsBlank(piece))
            afterTag = !(edges.opened && end < text.size() && text[end] == L'<');
        afterText = !edges.opened && !edges.closed;
        afterBlank = !edges.opened && IsBlank(piece);
        start = lost ? std::min(text.find_first_not_of(L'\0', end), text.size()) : end + 1;
        lostLength = lost ? start - end : 0;
    }
    // A file without a single element holds nothing that the program wrote.
    parsed.whole = reader.Finish() && decoded.intact && !nuls && !parsed.root.IsLeaf();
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
