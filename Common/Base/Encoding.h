// Conversions between wide text and the two 8-bit encodings of files and tags: UTF-8 and the thread's ANSI code page.
#pragma once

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

// A text file's contents: UTF-8 after a byte-order mark, else ANSI.
std::wstring DecodeTextFile(std::string_view contents);

// Text of unknown origin: UTF-8 when it is valid as such, else ANSI.
std::wstring DecodeUtf8OrAnsi(std::string_view text);

} // namespace ovra
