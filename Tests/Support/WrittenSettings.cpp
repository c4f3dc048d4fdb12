/*
 * Finds where the values of a written settings text stand, and damages such a text in a systematic
 * way. ValuesOf scans the tags once and keeps a stack of the open elements for the dotted paths.
 * ForEachDamage hands a visitor each damaged copy with its Damage, whose Spares compares the
 * damaged position with the spans that ValuesOf noted.
 */
#include "Support/WrittenSettings.h"

#include "Base/Encoding.h"

#include <algorithm>

namespace ovra::test {

std::vector<WrittenValue> ValuesOf(std::string_view written)
{
    std::vector<WrittenValue> values;
    struct Open
    {
        std::string name;
        Span nameSpan;
    };
    std::vector<Open> open;
    for (std::size_t start = written.find('<'); start != std::string_view::npos; start = written.find('<', start))
    {
        const std::size_t end = written.find('>', start);
        const std::string_view tag = written.substr(start + 1, end - start - 1);
        if (tag.starts_with('/'))
        {
            // A closing tag ends the innermost element, which relies on the writer's tags being
            // balanced.
            open.pop_back();
            start = end;
            continue;
        }
        const std::size_t nameEnd = std::min(tag.find(' '), tag.size());
        const Open element{std::string{tag.substr(0, nameEnd)}, {start + 1, start + nameEnd}};
        std::string path;
        std::vector<Span> names;
        for (const Open& outer : open)
        {
            path += outer.name + '.';
            names.push_back(outer.nameSpan);
        }
        names.push_back(element.nameSpan);
        // Values hold no quote of their own: the writer writes it as an entity.
        for (std::size_t equals = tag.find('=', nameEnd); equals != std::string_view::npos;
             equals = tag.find('=', equals + 1))
        {
            const std::size_t nameStart = tag.rfind(' ', equals) + 1;
            const std::size_t opening = tag.find('"', equals);
            const std::size_t closing = tag.find('"', opening + 1);
            // Offsets within the tag start behind the '<', hence the + 1. In a text that opens
            // with an element a and its b="1", the quotes stand at 4 and 6 of the tag, so at 5 and
            // 7 of the text, under the key a.b.
            values.push_back({path + element.name + '.' + std::string{tag.substr(nameStart, equals - nameStart)},
                              start + 1 + opening,
                              start + 1 + closing,
                              {start, end},
                              names});
            // Goes on behind the closing quote, so an '=' inside a value is not taken for another
            // attribute.
            equals = closing;
        }
        // An element that closes itself holds no others, so it does not join the path.
        if (!tag.ends_with('/'))
            open.push_back(element);
        start = end;
    }
    return values;
}

std::string Damage::Describe() const
{
    switch (kind)
    {
    case Kind::Cut:
        return "cut at " + std::to_string(position);
    case Kind::Deleted:
        return "byte " + std::to_string(position) + " deleted";
    case Kind::Changed:
        return "byte " + std::to_string(position) + " made " + std::to_string(static_cast<unsigned char>(byte));
    }
    return {};
}

bool Damage::Spares(const WrittenValue& value) const
{
    // The closing quote itself must survive: with it at 7, a cut at 8 spares the value and a cut
    // at 7 does not.
    if (kind == Kind::Cut)
        return value.end < position;
    const auto holds = [&](const Span& span) { return span.first <= position && position <= span.second; };
    return !holds(value.tag) && std::ranges::none_of(value.names, holds);
}

void ForEachDamage(std::string_view written, const std::function<void(const std::string&, const Damage&)>& visit)
{
    constexpr char kKinds[] = {'<', '>', '"', '/', '=', ' ', '\t', '\r', '\n', '\0', '&', 'x', '1', '\xFF'};
    // The last cut, at the text's full size, takes nothing away, so the visitor sees the whole
    // text too.
    for (std::size_t position = 0; position <= written.size(); ++position)
        visit(std::string{written.substr(0, position)}, {Damage::Kind::Cut, position});
    const std::size_t first = written.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    for (std::size_t position = first; position < written.size(); ++position)
    {
        visit(std::string{written}.erase(position, 1), {Damage::Kind::Deleted, position});
        for (const char byte : kKinds)
        {
            if (byte == written[position])
                continue;
            std::string changed{written};
            changed[position] = byte;
            visit(changed, {Damage::Kind::Changed, position, byte});
        }
    }
}

} // namespace ovra::test
