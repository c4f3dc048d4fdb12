// The font and the text options that a layer's name asks for, such as "fn(Tahoma) fs(11) fa(right)".
#pragma once

#include "Base/Handles.h"

#include <string>

namespace ovra {

struct GUITextStyle
{
    enum class Alignment
    {
        Left,
        Centre,
        Right,
    };

    enum class LetterCase
    {
        AsWritten,
        Upper,
        Lower,
    };

    std::wstring prefix;
    std::wstring suffix;
    std::wstring face = L"MS Font Dlg";
    int size = 12; // character height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Alignment alignment = Alignment::Left;
    LetterCase letterCase = LetterCase::AsWritten;
    DWORD quality = DEFAULT_QUALITY;

    // What the name does not mention keeps its default.
    static GUITextStyle ParseOptions(std::wstring_view layerName);

    // Sets the quality by the value of "faa"; an unknown one changes nothing.
    void SetSmoothing(int option);

    UniqueFont CreateFont() const;

    // The text with its prefix and suffix, in the style's letter case.
    std::wstring Decorate(std::wstring_view text) const;
};

// The width in pixels, in the font that is selected.
int MeasureText(HDC dc, std::wstring_view text);

} // namespace ovra
