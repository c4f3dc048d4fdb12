// Where each value of a file that the settings writer wrote stands in it, and the damage that a disk, a sync tool or
// an editor may do to such a file: for tests of what a reader keeps.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovra::test {

using Span = std::pair<std::size_t, std::size_t>; // first and last byte

struct WrittenValue
{
    std::string key;         // its dotted path, in UTF-8
    std::size_t start = 0;   // where its opening quote stands
    std::size_t end = 0;     // and its closing one
    Span tag;                // from the '<' to the '>' of its element's tag
    std::vector<Span> names; // the names in the opening tags of the elements around it
};

// Every value of the writer's text, in its order. The text is the writer's own, with one tag a line.
std::vector<WrittenValue> ValuesOf(std::string_view written);

struct Damage
{
    enum class Kind
    {
        Cut,     // the text ends before `position`
        Deleted, // the byte at `position` is gone
        Changed, // the byte at `position` is `byte`
    };
    Kind kind;
    std::size_t position;
    char byte = 0;

    std::string Describe() const;

    // Whether the damage leaves the value's reading to the reader: a cut keeps what lies wholly before it, and a
    // changed byte leaves all but its own tag, and what an element holds whose name it changes, which then holds it
    // under another name.
    bool Spares(const WrittenValue& value) const;
};

// Every cut of the text, and every deletion of a byte or change of it into one of each kind that a reader tells
// apart: the breaks, quotes, slashes, blanks, line ends, NUL, entity marks, letters, digits and bytes that are no
// text. The byte-order mark is left alone, as its reading is the decoder's.
void ForEachDamage(std::string_view written, const std::function<void(const std::string&, const Damage&)>& visit);

} // namespace ovra::test
