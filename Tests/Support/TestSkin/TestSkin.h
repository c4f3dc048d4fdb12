// For tests of the skin engine: small documents, a window to show them in, and the pixels that come out.
#pragma once

#include "Skin/Document/PSDWriter.h"
#include "Skin/GUISystem.h"

#include <ostream>

namespace ovra::test {

inline constexpr Pixel kRed = MakePixel(255, 0, 0);
inline constexpr Pixel kGreen = MakePixel(0, 255, 0);
inline constexpr Pixel kBlue = MakePixel(0, 0, 255);
inline constexpr Pixel kWhite = MakePixel(255, 255, 255);

inline constexpr float kTick = 0.025f; // seconds

// Renders, and spells a row with a letter for each pixel: 'r', 'g', 'b', 'w', '.' for nothing and '?' for a mixture.
std::string SpellRow(GUIRenderer& skin, int y = 0);
std::string SpellRow(const DIBSurface& surface, int y = 0);
std::vector<Pixel> RenderPixels(GUIRenderer& skin);

void Tick(GUISystem& skin, int ticks = 1);

// Long enough for every fade to end.
void Settle(GUISystem& skin);

// Moves there, presses and releases.
void ClickAt(GUISystem& skin, int x, int y = 0, unsigned keys = 0);

// A hidden window that owns a skin, tells it of a lost capture and notes the move and size messages that it sends.
class SkinWindow
{
public:
    SkinWindow(GUISystem& skin, const RECT& rect);
    ~SkinWindow();

    HWND Get() const { return m_window.get(); }
    GUIRect GetRect() const;
    std::vector<UINT> TakeMessages() { return std::exchange(m_messages, {}); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    GUISystem& m_skin;
    std::vector<UINT> m_messages;
    UniqueWindow m_window;
};

} // namespace ovra::test

namespace ovra {

inline std::ostream& operator<<(std::ostream& out, const GUIRect& rect)
{
    return out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

} // namespace ovra
