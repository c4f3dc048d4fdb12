/*
 * Turns bytes of UTF-8, UTF-16 or the ANSI code page into wide text, and wide text into the two
 * 8-bit forms. A whole file goes through DecodeTextFileChecked, which tries the marks and the NUL
 * pattern of UTF-16 first, then the UTF-8 mark, and leaves the rest to DecodeUtf8OrAnsi. UTF-8 is
 * checked or mended before DecodeValidUtf8 sees it. No state is kept between calls.
 */
#include "Base/Encoding.h"

#ifdef _WIN32
#include "Base/Win32.h"
#endif

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace ovra {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// The text must be valid UTF-8 already: the unchecked decoder would read past the end of a
// sequence that is cut short.
std::wstring DecodeValidUtf8(std::string_view text)
{
    std::wstring wide;
    // Enough for either width, since no UTF-8 sequence gives more units than it has bytes.
    wide.reserve(text.size());
    if constexpr (sizeof(wchar_t) == 2)
        utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(wide));
    else
        utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(wide));
    return wide;
}

} // namespace

std::wstring Utf8ToWide(std::string_view text)
{
    if (utf8::is_valid(text.begin(), text.end()))
        return DecodeValidUtf8(text);
    std::string mended;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(mended), kReplacement);
    return DecodeValidUtf8(mended);
}

std::string WideToUtf8(std::wstring_view text)
{
    // Most text is ASCII throughout, which is copied in one go.
    const auto isAscii = [](wchar_t unit) { return static_cast<char32_t>(unit) < 0x80; };
    std::string narrow(text.begin(), std::ranges::find_if_not(text, isAscii));
    narrow.reserve(text.size());
    for (std::size_t i = narrow.size(); i < text.size(); ++i)
    {
        auto point = static_cast<char32_t>(text[i]);
        // A pair becomes one code point and uses up both units: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. A high surrogate at the very end has no partner and falls to the
        // next branch.
        if (IsHighSurrogate(point) && i + 1 < text.size() && IsLowSurrogate(static_cast<char32_t>(text[i + 1])))
            point = 0x10000 + ((point - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        else if (IsHighSurrogate(point) || IsLowSurrogate(point) || point > kLastCodePoint)
            point = kReplacement;
        utf8::unchecked::append(point, std::back_inserter(narrow));
    }
    return narrow;
}

#ifdef _WIN32

std::wstring NarrowToWide(std::string_view text)
{
    // No code page needs more UTF-16 units than bytes.
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    // The call returns the number of units written, which trims the buffer; a failure, or empty
    // text, returns 0 and so leaves an empty string.
    wide.resize(MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), size, wide.data(), size));
    return wide;
}

std::string WideStringToNarrow(std::wstring_view text)
{
    // Called twice: with no room it only measures, then it fills a string of exactly that size.
    const auto convert = [&](char* out, std::size_t capacity) {
        return WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), static_cast<int>(text.size()), out,
                                   static_cast<int>(capacity), nullptr, nullptr);
    };
    std::string narrow(convert(nullptr, 0), '\0');
    convert(narrow.data(), narrow.size());
    return narrow;
}

#else

std::wstring NarrowToWide(std::string_view text)
{
    std::wstring wide;
    // Without the cast a byte such as 0xE9 could be negative and widen to something other than
    // U+00E9.
    for (const char byte : text)
        wide += static_cast<unsigned char>(byte);
    return wide;
}

std::string WideStringToNarrow(std::wstring_view text)
{
    std::string narrow;
    for (const wchar_t unit : text)
        narrow += static_cast<char32_t>(unit) <= 0xFF ? static_cast<char>(unit) : '?';
    return narrow;
}

#endif

std::optional<Utf16Shape> DetectUtf16(std::string_view contents)
{
    // A converter may leave a UTF-8 mark in front of the UTF-16 one.
    const std::size_t utf8Mark = contents.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    if (contents.substr(utf8Mark).starts_with("\xFF\xFE"))
        return Utf16Shape{Utf16Order::LittleEndian, utf8Mark + 2};
    if (contents.substr(utf8Mark).starts_with("\xFE\xFF"))
        return Utf16Shape{Utf16Order::BigEndian, utf8Mark + 2};
    // A UTF-8 mark with no UTF-16 mark behind it settles the matter, so the NUL bytes are not
    // counted.
    if (utf8Mark > 0)
        return std::nullopt;

    // Without a mark: every line end, blank and Latin letter holds a NUL in one byte of its unit, so the NUL bytes fall
    // on one side, and often enough. Text in another script has fewer of them, and some of its letters (U+4E00,
    // U+3000, U+AC00) a NUL on the other side; damage puts them anywhere, as many on each side.
    constexpr std::size_t kUnitsLookedAt = 4096;
    const std::size_t units = std::min(contents.size() / 2, kUnitsLookedAt);
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t i = 0; i < units; ++i)
    {
        evenNuls += contents[2 * i] == '\0';
        oddNuls += contents[2 * i + 1] == '\0';
    }
    // One side needs at least two NULs and one for every 32 units, and more than twice as many as
    // the other side. With 320 units, 10 NULs against 4 pass, while 10 against 5 do not.
    const auto oneSided = [&](std::size_t nuls, std::size_t others) {
        return nuls >= 2 && nuls * 32 >= units && others * 2 < nuls;
    };
    // A Latin letter is 41 00 in little-endian order, so its NUL stands at the odd offset.
    if (oneSided(oddNuls, evenNuls))
        return Utf16Shape{Utf16Order::LittleEndian, 0};
    if (oneSided(evenNuls, oddNuls))
        return Utf16Shape{Utf16Order::BigEndian, 0};
    return std::nullopt;
}

std::wstring Utf16ToWide(std::string_view bytes, Utf16Order order)
{
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char32_t>(order == Utf16Order::LittleEndian ? first | second << 8 : second | first << 8);
    };
    const std::size_t units = bytes.size() / 2;
    std::wstring wide;
    wide.reserve(units);
    for (std::size_t i = 0; i < units; ++i)
    {
        char32_t point = unitAt(i);
        if (IsHighSurrogate(point) && i + 1 < units && IsLowSurrogate(unitAt(i + 1)))
        {
            // Where wchar_t holds 16 bits the pair is kept as two units, the first added here and
            // the second below; where it is wider the two are joined into one code point.
            if constexpr (sizeof(wchar_t) == 2)
            {
                wide += static_cast<wchar_t>(point);
                point = unitAt(++i);
            }
            else
            {
                point = 0x10000 + ((point - 0xD800) << 10) + (unitAt(++i) - 0xDC00);
            }
        }
        else if (IsHighSurrogate(point) || IsLowSurrogate(point))
        {
            point = kReplacement;
        }
        wide += static_cast<wchar_t>(point);
    }
    return wide;
}

DecodedText DecodeTextFileChecked(std::string_view contents)
{
    if (const std::optional<Utf16Shape> shape = DetectUtf16(contents))
    {
        const std::string_view text = contents.substr(shape->markSize);
        // An odd byte at the end is dropped by the conversion, and shows only in this flag.
        return {Utf16ToWide(text, shape->order), text.size() % 2 == 0};
    }
    if (contents.starts_with(kUtf8Mark))
    {
        const std::string_view text = contents.substr(kUtf8Mark.size());
        return {Utf8ToWide(text), utf8::is_valid(text.begin(), text.end())};
    }
    // The flag stays true here: bytes that are not UTF-8 are taken as ANSI, not as damage.
    return {DecodeUtf8OrAnsi(contents)};
}

std::wstring DecodeTextFile(std::string_view contents)
{
    return DecodeTextFileChecked(contents).text;
}

std::wstring DecodeUtf8OrAnsi(std::string_view text)
{
    if (utf8::is_valid(text.begin(), text.end()))
        return DecodeValidUtf8(text);
    // Line by line, since an editor may have added a line in the other encoding.
    std::wstring wide;
    wide.reserve(text.size());
    while (!text.empty())
    {
        // Each line keeps its end, so nothing is lost in joining them. Of a CR LF pair the LF
        // becomes a line of its own, which decodes the same either way. The cut never splits a
        // UTF-8 sequence, whose bytes are all 0x80 or above.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = end == std::string_view::npos ? text : text.substr(0, end + 1);
        wide += utf8::is_valid(line.begin(), line.end()) ? DecodeValidUtf8(line) : NarrowToWide(line);
        text.remove_prefix(line.size());
    }
    return wide;
}

} // namespace ovra
