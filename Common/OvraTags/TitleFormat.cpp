/*
 * Evaluates a title format in a single pass from left to right, reading and producing text at the
 * same time. Evaluate copies plain characters and hands each "%" to AppendConstruct, which writes
 * an escaped character, a field's value or the result of a function. Call evaluates a function's
 * arguments through Evaluate again, one level deeper. All levels share the one unread remainder,
 * so what an inner level consumes is gone for the outer ones.
 */
#include "OvraTags/TitleFormat.h"

#include "Base/Text.h"

#include <algorithm>
#include <array>

namespace ovra {
namespace {

constexpr std::size_t kCodeLength = 4;
constexpr std::wstring_view kEscapable = L"%(,)";

constexpr wchar_t kOpenExpected[] = L"<***( expected! ***";
constexpr wchar_t kCommaExpected[] = L"<***, expected! ***";
constexpr wchar_t kCloseExpected[] = L"<***) expected! ***";
constexpr wchar_t kUnexpectedEnd[] = L" < unexpected end-of-string.";

// The language changes the case of A to Z only, so that a title does not depend on the locale.
wchar_t ToUpperChar(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Beyond Latin-1, most characters are letters; dashes, quotes and wide blanks are in the two punctuation blocks.
bool ContinuesWord(wchar_t c)
{
    if (c > 0xFF)
        return !(c >= 0x2000 && c <= 0x206F) && !(c >= 0x3000 && c <= 0x303F);
    return IsDigit(c) || IsLetter(c);
}

using Arguments = std::array<std::wstring, 3>;

// Both arguments have been evaluated by now, since that is also how they are parsed; here one is
// merely dropped.
std::wstring FormatIfValue(Arguments& arguments)
{
    return arguments[0].empty() ? std::wstring{} : std::move(arguments[1]);
}

std::wstring FormatIfValueElse(Arguments& arguments)
{
    return std::move(arguments[0].empty() ? arguments[2] : arguments[1]);
}

std::wstring FormatUpperCase(Arguments& arguments)
{
    std::ranges::transform(arguments[0], arguments[0].begin(), ToUpperChar);
    return std::move(arguments[0]);
}

std::wstring FormatLowerCase(Arguments& arguments)
{
    return ToLower(arguments[0]);
}

// A digit continues a word as a letter does, so "ac/dc 2ND" becomes "Ac/Dc 2nd".
std::wstring FormatCapitalise(Arguments& arguments)
{
    bool insideWord = false;
    for (wchar_t& c : arguments[0])
    {
        c = insideWord ? ToLower(c) : ToUpperChar(c);
        insideWord = ContinuesWord(c);
    }
    return std::move(arguments[0]);
}

std::wstring FormatTrim(Arguments& arguments)
{
    return std::wstring{Trim(arguments[0])};
}

struct FormatFunction
{
    std::wstring_view name;
    std::size_t argumentCount;
    std::wstring (*apply)(Arguments&);
};

// Each name must have kCodeLength characters, or the lookup never meets it, and no count may
// exceed the size of Arguments.
constexpr FormatFunction kFormatFunctionTable[] = {
    {L"IFV1", 2, FormatIfValue},   {L"IFV2", 3, FormatIfValueElse}, {L"IUPC", 1, FormatUpperCase},
    {L"ILWC", 1, FormatLowerCase}, {L"ICAP", 1, FormatCapitalise},  {L"ITRM", 1, FormatTrim},
};

// The name must match in case too, whereas Field ignores case.
const FormatFunction* LookupFormatFunction(std::wstring_view name)
{
    const auto found = std::ranges::find(kFormatFunctionTable, name, &FormatFunction::name);
    return found == std::end(kFormatFunctionTable) ? nullptr : found;
}

// Output grows through here alone and so never passes the limit, which keeps the subtraction from
// wrapping. With 32760 characters present, 8 more are taken.
void Append(std::wstring& output, std::wstring_view text)
{
    output.append(text.substr(0, kMaxFormattedLength - output.size()));
}

class Evaluator
{
public:
    Evaluator(std::wstring_view format, const OvraTagInfo& record)
        : m_rest(format), m_record(record), m_year(std::to_wstring(record.year)), m_track(std::to_wstring(record.track))
    {}

    // Evaluates up to the end, or up to a "," or ")" of this level, which is left for the caller.
    std::wstring Evaluate(int depth)
    {
        // Bounds the recursion. With nothing left to read, each enclosing call misses its "," or
        // ")" and returns its error text in place of its result, so the outermost call's error is
        // the one that shows.
        if (depth > kMaxFormatDepth)
            m_rest = {};

        std::wstring output;
        while (!m_rest.empty() && m_rest.front() != L',' && m_rest.front() != L')')
        {
            if (Accept(L'%'))
                AppendConstruct(output, depth);
            else
                Append(output, Take(1));
        }
        return output;
    }

private:
    void AppendConstruct(std::wstring& output, int depth)
    {
        // "%%" gives a percent sign, and "%," a comma that does not end the argument.
        if (!m_rest.empty() && kEscapable.find(m_rest.front()) != std::wstring_view::npos)
            return Append(output, Take(1));

        // Take gives what there is, so a format ending in "%TIT" or in a bare "%" yields a short
        // code and the end-of-string text.
        const std::wstring_view code = Take(kCodeLength);
        if (code.size() < kCodeLength)
            Append(output, kUnexpectedEnd);
        else if (const FormatFunction* function = LookupFormatFunction(code))
            Append(output, Call(*function, depth));
        else
            Append(output, Field(code));
    }

    // An error text replaces the whole call, and evaluation goes on where reading stopped:
    // "%IUPCx" gives the "( expected" text followed by "x".
    std::wstring Call(const FormatFunction& function, int depth)
    {
        if (!Accept(L'('))
            return kOpenExpected;

        Arguments arguments;
        for (std::size_t i = 0; i < function.argumentCount; ++i)
        {
            if (i > 0 && !Accept(L','))
                return kCommaExpected;
            arguments[i] = Evaluate(depth + 1);
        }
        return Accept(L')') ? function.apply(arguments) : kCloseExpected;
    }

    // The view refers to the record or to the evaluator's own number texts, which is why the year
    // and track are kept as members. An unknown code gives nothing.
    std::wstring_view Field(std::wstring_view code) const
    {
        const std::pair<std::wstring_view, std::wstring_view> fields[] = {
            {L"TITL", m_record.title}, {L"ARTI", m_record.artist}, {L"ALBM", m_record.album},
            {L"GNRE", m_record.genre}, {L"YEAR", m_year},          {L"TRCK", m_track},
        };
        for (const auto& [name, value] : fields)
        {
            if (EqualsNoCase(code, name))
                return value;
        }
        return {};
    }

    std::wstring_view Take(std::size_t count)
    {
        const std::wstring_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    bool Accept(wchar_t expected)
    {
        if (!m_rest.starts_with(expected))
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    std::wstring_view m_rest;
    const OvraTagInfo& m_record;
    const std::wstring m_year;
    const std::wstring m_track;
};

} // namespace

std::wstring EvaluateUserFormat(std::wstring_view format, const OvraTagInfo& record)
{
    // No caller reads on at depth 0, so a bare "," or ")" ends the title: "%ARTI, %TITL" gives the
    // artist alone.
    return Evaluator{format, record}.Evaluate(0);
}

} // namespace ovra
