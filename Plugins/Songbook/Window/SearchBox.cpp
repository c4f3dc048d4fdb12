#include "Songbook/Window/SearchBox.h"

#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Skin/DragRect.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr const wchar_t* kCue = L"Quick Search...";
constexpr int kLongestSearch = 128;
constexpr UINT_PTR kCaretTimer = 8;
constexpr int kDefaultColours[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};

bool MayChangePicture(UINT message, WPARAM wParam)
{
    constexpr UINT kMessages[] = {WM_PAINT,       WM_KEYDOWN,   WM_CHAR,          WM_SETFOCUS, WM_KILLFOCUS,
                                  WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, EM_SETSEL,   EM_SCROLLCARET};
    return std::ranges::count(kMessages, message) > 0 || (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON));
}

} // namespace

SearchBox::SearchBox(Playlist& list) : SkinnedControl(kDefaultColours), m_list(list), m_caretBrush(MakeChequeredBrush())
{}

void SearchBox::Attach(HWND control, HWND listBox)
{
    Subclass(control);
    m_listBox = listBox;
    SendMessageW(m_hwnd, EM_LIMITTEXT, kLongestSearch, 0);
    SetSearchFocus(HasFocus());
}

void SearchBox::Clear()
{
    SetWindowTextW(m_hwnd, HasFocus() ? L"" : kCue);
}

void SearchBox::OnTextChanged()
{
    const std::wstring text = WindowTextOf(m_hwnd);
    m_list.SetSearch(text == kCue ? std::wstring_view{} : text);
    RepaintCanvas();
}

LRESULT SearchBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN))
        return SendMessageW(m_listBox, message, wParam, lParam);
    if (message == WM_TIMER && wParam == kCaretTimer)
    {
        m_caretOn = !m_caretOn;
        RepaintCanvas();
        return 0;
    }

    const LRESULT result = PassOn(message, wParam, lParam);
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        SetSearchFocus(message == WM_SETFOCUS);
    else if (message == WM_PRINT && m_caretOn)
        DrawCaret(reinterpret_cast<HDC>(wParam));
    if (MayChangePicture(message, wParam))
        RepaintCanvas();
    return result;
}

void SearchBox::SetSearchFocus(bool focused)
{
    m_caretOn = focused;
    if (focused)
        SetTimer(m_hwnd, kCaretTimer, GetCaretBlinkTime(), nullptr);
    else
        KillTimer(m_hwnd, kCaretTimer);
    if (WindowTextOf(m_hwnd) == (focused ? kCue : L""))
        SetWindowTextW(m_hwnd, focused ? L"" : kCue);
}

void SearchBox::DrawCaret(HDC dc) const
{
    POINT caret{};
    RECT text{};
    GetCaretPos(&caret);
    SendMessageW(m_hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));

    const ScopedSelect brush{dc, m_caretBrush.get()};
    SetTextColor(dc, RGB(0, 0, 0)); // the two colours of the pattern: leave, and invert
    SetBkColor(dc, RGB(255, 255, 255));
    PatBlt(dc, caret.x, caret.y, 1, HeightOf(text), PATINVERT);
}

} // namespace ovra
