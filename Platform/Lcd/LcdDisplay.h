// The small monochrome screen of a keyboard, with four soft buttons below it. A driver implements this and attaches
// itself before the program starts; none ships with Ovra.
#pragma once

#include <bitset>
#include <string_view>

namespace ovra {

inline constexpr int kLcdWidth = 160;
inline constexpr int kLcdHeight = 43;

// Rows from the top; a set pixel is lit.
using LcdFrame = std::bitset<kLcdWidth * kLcdHeight>;

// Those that are held down, from the left.
using LcdButtons = std::bitset<4>;

class LcdDisplay
{
public:
    virtual ~LcdDisplay() = default;

    // The device may be unplugged at any time, and then needs connecting again.
    virtual void Connect(std::wstring_view appletName) = 0;
    virtual bool IsConnected() const = 0;

    // Of several programs, the one with the highest priority (0 to 255) is shown.
    virtual void Show(const LcdFrame& frame, int priority) = 0;
    virtual LcdButtons ReadButtons() = 0;
};

// The display must outlive whoever finds it. Null detaches it.
void AttachLcdDisplay(LcdDisplay* display);
LcdDisplay* FindLcdDisplay();

} // namespace ovra
