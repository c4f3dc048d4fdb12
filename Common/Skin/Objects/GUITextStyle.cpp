/*
 * Turns the keywords in a layer's name into a style, the style into a GDI font, and a plain text
 * into the one to show. GUIText parses first, then creates the font, and later passes its texts
 * through Decorate before it measures them with MeasureText.
 */
#include "Skin/Objects/GUITextStyle.h"

#include "Skin/Document/LayerName.h"

#include <array>

namespace ovra {

GUITextStyle GUITextStyle::ParseOptions(std::wstring_view layerName)
{
    const auto text = [layerName](std::wstring_view keyword) { return GetKeywordText(layerName, keyword); };

    GUITextStyle style;
    style.prefix = text(L"pp").value_or(L"");
    style.suffix = text(L"ap").value_or(L"");
    style.face = text(L"fn").value_or(style.face);
    style.size = GetKeywordInt(layerName, L"fs").value_or(style.size);
    // Only the exact word "true" switches an option on; a missing keyword compares unequal and
    // leaves it off.
    style.bold = text(L"fb") == L"true";
    style.italic = text(L"fi") == L"true";
    style.underline = text(L"fu") == L"true";
    style.strikeOut = text(L"fst") == L"true";

    if (const auto alignment = text(L"fa"); alignment == L"center")
        style.alignment = Alignment::Centre;
    else if (alignment == L"right")
        style.alignment = Alignment::Right;

    if (const auto letterCase = text(L"tct"); letterCase == L"upper")
        style.letterCase = LetterCase::Upper;
    else if (letterCase == L"lower")
        style.letterCase = LetterCase::Lower;

    style.SetSmoothing(GetKeywordInt(layerName, L"faa").value_or(0));
    return style;
}

void GUITextStyle::SetSmoothing(int option)
{
    static constexpr std::array<DWORD, 4> kQualities{DEFAULT_QUALITY, ANTIALIASED_QUALITY, NONANTIALIASED_QUALITY,
                                                     CLEARTYPE_QUALITY};
    // The option is an index into the table, so the order of the entries matters: 2 selects
    // NONANTIALIASED_QUALITY.
    if (option >= 0 && option < std::ssize(kQualities))
        quality = kQualities[option];
}

UniqueFont GUITextStyle::CreateFont() const
{
    // A negative height asks GDI for the height of the characters; a positive one would mean the
    // cell, with its internal leading.
    return UniqueFont{CreateFontW(-size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, strikeOut,
                                  DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, quality, 0, face.c_str())};
}

std::wstring GUITextStyle::Decorate(std::wstring_view text) const
{
    // The prefix and suffix are joined before the case is changed, so they change with the text.
    std::wstring decorated = prefix + std::wstring{text} + suffix;
    for (wchar_t& letter : decorated)
    {
        // Only the letters A to Z are converted: "é" stays as it is in either case.
        if (letterCase == LetterCase::Upper && letter >= L'a' && letter <= L'z')
            letter = static_cast<wchar_t>(letter - L'a' + L'A');
        else if (letterCase == LetterCase::Lower && letter >= L'A' && letter <= L'Z')
            letter = static_cast<wchar_t>(letter - L'A' + L'a');
    }
    return decorated;
}

int MeasureText(HDC dc, std::wstring_view text)
{
    // Starts at zero, so that a failed call measures as 0.
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

} // namespace ovra
