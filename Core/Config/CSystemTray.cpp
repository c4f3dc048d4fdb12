/*
 * Every call to the shell is made from one NOTIFYICONDATAW, which the Change methods keep up to
 * date. The first addition runs on another thread with its own copy of that data. Whatever touches
 * the shell or m_added later goes through FinishAdding first, so the two threads never meet there.
 * A hidden window catches the taskbar's broadcast and adds the icon again.
 */
#include "Config/CSystemTray.h"

#include "Framework/Windows/Controls.h"

#include <iterator>
#include <string>

namespace ovra {
namespace {

constexpr wchar_t kClassName[] = L"TrayIconClass";
constexpr std::wstring_view kEllipsis = L"...";

// The limit must be above 3, as the dots take their room from it. With a limit of 127, a text of
// 200 characters keeps 124 and gets three dots.
std::wstring CutToFit(std::wstring_view text, std::size_t maxLength)
{
    if (text.size() <= maxLength)
        return std::wstring{text};
    text = text.substr(0, maxLength - kEllipsis.size());
    // A cut through a surrogate pair would leave half a character at the end.
    if (IS_HIGH_SURROGATE(text.back()))
        text.remove_suffix(1);
    return std::wstring{text}.append(kEllipsis);
}

} // namespace

CSystemTray::CSystemTray(HINSTANCE instance, HWND owner, UINT callbackMessage, int iconId, std::wstring_view tooltip,
                         Shell shell)
    : m_shell(shell),
      m_instance(instance), m_iconData{.cbSize = sizeof(m_iconData), .hWnd = owner, .uCallbackMessage = callbackMessage}
{
    const WNDCLASSW windowClass{.lpfnWndProc = WindowProc, .hInstance = instance, .lpszClassName = kClassName};
    RegisterClassW(&windowClass);
    m_messageWindow.reset(
        CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
    // Messages sent while the window is being created come before this, so WindowProc has to cope
    // with a null pointer.
    SetWindowLongPtrW(m_messageWindow.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    // Nothing is added yet, so these two only fill m_iconData; the copy below must be taken after
    // them.
    ChangeIcon(iconId);
    ChangeTooltip(tooltip);
    m_adding = std::async(std::launch::async, [this, data = m_iconData]() mutable { return TryAdd(data); });
}

CSystemTray::~CSystemTray()
{
    // An addition that ended after the removal would leave an icon behind, and its thread still
    // uses this object.
    FinishAdding();
    m_iconData.uFlags = 0;
    m_shell(NIM_DELETE, &m_iconData);
}

LRESULT CALLBACK CSystemTray::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    auto* self = reinterpret_cast<CSystemTray*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == taskbarCreated)
        self->Add();
    return DefWindowProcW(window, message, wParam, lParam);
}

// The broadcast also comes while the icon is still there, when the taskbar's scale changes; adding it then fails.
void CSystemTray::Add()
{
    FinishAdding();
    m_added = TryAdd(m_iconData);
}

bool CSystemTray::TryAdd(NOTIFYICONDATAW& data) const
{
    // When the icon is already there, adding fails but modifying succeeds, which counts as added
    // too.
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return m_shell(NIM_ADD, &data) || m_shell(NIM_MODIFY, &data);
}

void CSystemTray::FinishAdding()
{
    // Taking the result leaves the future invalid, so later calls return at once.
    if (m_adding.valid())
        m_added = m_adding.get();
}

void CSystemTray::Modify(UINT what)
{
    FinishAdding();
    m_iconData.uFlags = what;
    // Without an icon the change still stays in m_iconData, and the next Add takes it along.
    if (m_added)
        m_shell(NIM_MODIFY, &m_iconData);
}

void CSystemTray::ChangeIcon(int iconId)
{
    if (std::exchange(m_iconId, iconId) == iconId)
        return;
    FinishAdding(); // the icon that is being added stays until then
    m_icon = LoadSmallIcon(m_instance, iconId);
    m_iconData.hIcon = m_icon.get();
    Modify(NIF_ICON);
}

void CSystemTray::ChangeTooltip(std::wstring_view tooltip)
{
    const std::wstring text = CutToFit(tooltip, std::size(m_iconData.szTip) - 1);
    if (text == m_iconData.szTip)
        return;
    // The first addition reads its own copy, so the text may be written here before Modify waits
    // for it.
    m_iconData.szTip[text.copy(m_iconData.szTip, text.size())] = L'\0';
    Modify(NIF_TIP);
}

} // namespace ovra
