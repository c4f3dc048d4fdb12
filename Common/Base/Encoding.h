// Conversions between wide text and the two 8-bit encodings of files and tags: UTF-8 and the thread's ANSI code page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ovra {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Malformed sequences and unpaired surrogates become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// Characters that the code page lacks become its replacement character. Off Windows the code page is Latin-1.
std::wstring NarrowToWide(std::string_view text);
std::string WideStringToNarrow(std::wstring_view text);

// UTF-16 text of either byte order: its byte-order mark (also after a UTF-8 one), or, without one, its shape (the NUL
// bytes that its line ends, blanks and Latin letters hold fall all, or all but a few, on one side). Nothing when the
// bytes show no UTF-16.
enum class Utf16Order
{
    LittleEndian,
    BigEndian,
};
struct Utf16Shape
{
    Utf16Order order;
    std::size_t markSize; // 2 after a byte-order mark, 5 after a UTF-8 one and it, else 0
};
std::optional<Utf16Shape> DetectUtf16(std::string_view contents);

// Unpaired surrogates become U+FFFD, and an odd last byte is dropped.
std::wstring Utf16ToWide(std::string_view bytes, Utf16Order order);

// A text file's contents: UTF-16 by its mark or its shape, UTF-8 after a byte-order mark, else as DecodeUtf8OrAnsi.
struct DecodedText
{
    std::wstring text;
    bool intact = true; // false when malformed UTF-8 or an odd byte of UTF-16 had to be mended or dropped
};
DecodedText DecodeTextFileChecked(std::string_view contents);
std::wstring DecodeTextFile(std::string_view contents);

// Text of unknown origin: UTF-8 where it is valid as such, else ANSI, decided line by line.
std::wstring DecodeUtf8OrAnsi(std::string_view text);

} // namespace ovra
