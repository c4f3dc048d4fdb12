#include "Framework/Settings/SettingsFormat.h"

#include "Base/Encoding.h"

#include <algorithm>
#include <optional>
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

// Turns comments, tabs and line ends into blanks. Quoted text is never part of a comment.
void BlankComments(std::wstring& text)
{
    bool quoted = false;
    bool inComment = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        wchar_t& unit = text[i];
        const bool endsLine = unit == L'\r' || unit == L'\n';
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

void ReadAttributes(std::wstring_view tag, SettingsNode& element)
{
    for (std::wstring_view token = NextToken(tag); !token.empty(); token = NextToken(tag))
    {
        const std::size_t equals = token.find(L'=');
        element.AppendChild(std::wstring{token.substr(0, equals)},
                            equals == std::wstring_view::npos ? L"" : UnquoteValue(token.substr(equals + 1)));
    }
}

// `open` holds the root and the elements not yet closed; null stands for one that was too deep to keep.
void ReadTag(std::wstring_view tag, std::vector<SettingsNode*>& open)
{
    const std::optional<std::size_t> slash = FindLastUnquotedSlash(tag);
    if (slash == 0u)
    {
        if (open.size() > 1)
            open.pop_back();
        return;
    }

    const std::wstring_view name = NextToken(tag);
    if (name.empty())
        return;
    SettingsNode* element = nullptr;
    if (open.size() < SettingsNode::kMaxDepth)
    {
        element = &open.back()->AppendChild(std::wstring{name});
        ReadAttributes(tag, *element);
    }
    if (!slash)
        open.push_back(element);
}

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

SettingsNode ParseSettings(std::string_view contents)
{
    std::wstring text = DecodeTextFile(contents.substr(0, contents.find('\0')));
    ReplaceAll(text, L"\r\n", L"\n");
    BlankComments(text);

    SettingsNode root;
    std::vector<SettingsNode*> open{&root};
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t end = std::min(text.find_first_of(L"<>", start), text.size());
        ReadTag(std::wstring_view{text}.substr(start, end - start), open);
        start = end + 1;
    }
    return root;
}

std::string WriteSettings(const SettingsNode& root)
{
    std::wstring text;
    WriteNode(root, 0, text);
    ReplaceAll(text, L"\n", L"\r\n");
    return std::string{kUtf8Mark} + WideToUtf8(text);
}

} // namespace ovra
