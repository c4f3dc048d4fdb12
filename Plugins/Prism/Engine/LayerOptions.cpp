#include "Prism/Engine/LayerOptions.h"

#include "Skin/Document/LayerName.h"

namespace ovra::v4 {
namespace {

constexpr WordBoundaries kBoundaries{.before = L" )-", .after = L" (_-"};
constexpr std::size_t kNotFound = std::wstring_view::npos;
constexpr std::size_t kMaxTextLength = 256; // from the opening parenthesis to the closing one

// `text` starts at the opening parenthesis, which counts towards the depth itself. So a value ends at its first ')'
// unless the name has one more of them than of '('. Skins rely on that.
std::size_t FindClosingParenthesis(std::wstring_view text)
{
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        if (text[at] == L'(')
            ++depth;
        else if (text[at] == L')' && depth-- == 0)
            return at;
    }
    return text.find(L')');
}

} // namespace

bool MatchKeyword(std::wstring_view name, std::wstring_view keyword)
{
    return HasKeyword(name, keyword, kBoundaries);
}

std::optional<int> ParseIntOption(std::wstring_view keyword, std::wstring_view name)
{
    return GetKeywordInt(name, keyword, kBoundaries);
}

std::optional<std::wstring> ParseTextOption(std::wstring_view keyword, std::wstring_view name)
{
    if (!MatchKeyword(name, keyword))
        return std::nullopt;

    for (const wchar_t* form : {L"(", L"_over(", L"_normal(", L"_down("})
    {
        const std::wstring opener = std::wstring{keyword} + form;
        const std::size_t at = name.find(opener);
        if (at == kNotFound)
            continue;

        const std::wstring_view text = name.substr(at + opener.size() - 1);
        const std::size_t end = FindClosingParenthesis(text);
        return end == kNotFound || end > kMaxTextLength ? std::nullopt
                                                        : std::optional<std::wstring>{text.substr(1, end - 1)};
    }
    return std::nullopt;
}

} // namespace ovra::v4
