/*
 * Drives a skin without a user and turns what it renders into letters or pixels that a test can
 * compare. Tick and Settle advance its time, ClickAt feeds it the mouse, and SkinWindow gives it a
 * real window, whose procedure passes lost captures on to the skin and keeps the move and size
 * messages until TakeMessages collects them.
 */
#include "TestSkin/TestSkin.h"

namespace ovra::test {
namespace {

char Spell(Pixel pixel)
{
    // Blending loses a little of every colour.
    const auto isNear = [pixel](Pixel colour) {
        // Each channel may be off by up to 6, alpha too: a red of 250 still spells 'r', one of 248
        // does not.
        return std::ranges::all_of(std::array{RedOf, GreenOf, BlueOf, AlphaOf}, [&](auto channel) {
            return std::abs(static_cast<int>(channel(pixel)) - static_cast<int>(channel(colour))) <= 6;
        });
    };
    for (const auto& [colour, letter] : {std::pair{kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}, {kWhite, 'w'}})
    {
        if (isNear(colour))
            return letter;
    }
    // Only a pixel of exactly 0 counts as nothing; a faint trace spells '?'.
    return pixel == 0 ? '.' : '?';
}

} // namespace

std::string SpellRow(GUIRenderer& skin, int y)
{
    return SpellRow(skin.Render(), y);
}

std::string SpellRow(const DIBSurface& surface, int y)
{
    std::string row;
    for (const Pixel pixel : surface.GetPixels().subspan(y * surface.GetWidth(), surface.GetWidth()))
        row += Spell(pixel);
    return row;
}

std::vector<Pixel> RenderPixels(GUIRenderer& skin)
{
    const std::span<const Pixel> pixels = skin.Render().GetPixels();
    return {pixels.begin(), pixels.end()};
}

void Tick(GUISystem& skin, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick)
        skin.Update(kTick);
}

void Settle(GUISystem& skin)
{
    // 25 ticks of 0.025 s make 0.625 s.
    Tick(skin, 25);
}

void ClickAt(GUISystem& skin, int x, int y, unsigned keys)
{
    skin.OnMouseMove(x, y, keys);
    skin.OnMouseDown(x, y, keys | MK_LBUTTON);
    skin.OnMouseUp(x, y, keys);
}

SkinWindow::SkinWindow(GUISystem& skin, const RECT& rect) : m_skin(skin)
{
    const WNDCLASSW windowClass{.lpfnWndProc = Procedure, .lpszClassName = L"SkinWindow"};
    RegisterClassW(&windowClass);
    m_window.reset(CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr));
    // Until this is set the procedure finds a null pointer, so the messages of the creation itself
    // only reach DefWindowProcW.
    SetWindowLongPtrW(Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    skin.SetOwnerWindow(Get());
}

SkinWindow::~SkinWindow()
{
    // The window goes while m_skin and m_messages still exist, since its procedure may use both
    // until then.
    m_window.reset();
    m_skin.SetOwnerWindow(nullptr);
}

GUIRect SkinWindow::GetRect() const
{
    RECT rect{};
    GetWindowRect(Get(), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

LRESULT SkinWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<SkinWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_CAPTURECHANGED)
        self->m_skin.OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    if (self &&
        (message == WM_ENTERSIZEMOVE || message == WM_EXITSIZEMOVE || message == WM_MOVING || message == WM_SIZING))
        self->m_messages.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace ovra::test
