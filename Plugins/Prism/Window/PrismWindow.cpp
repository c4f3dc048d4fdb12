// The skinned window's life, frames and input. How it finds and loads a skin is in PrismWindowLoading.cpp.
#include "Prism/Window/PrismWindow.h"

#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Prism/MessageText.h"
#include "Prism/PlayerWords.h"
#include "Prism/SkinSource.h"
#include "Prism/Window/PlayerFeed.h"

#include <mmsystem.h>

namespace ovra::v4 {
namespace {

constexpr const char* kClassName = "PrismWndClass";

// Skins are timed for this step, however much time really passes between two frames.
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameIntervalMs = 30;
// At one tick in 30 ms, about 33 steps a second move a skin on by some 0.83 s.
constexpr float kFrameStep = 0.025f; // seconds
// The most that the opacity changes in one tick, so a fade from 0 to 255 takes 26 ticks, the last
// of them by 5.
constexpr int kOpacityStep = 10;

HWND CreatePopup(HWND owner, HINSTANCE instance)
{
    return CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES | WS_EX_TOPMOST, kClassName, "Prism",
                           WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, owner, nullptr, instance, nullptr);
}

} // namespace

PrismWindow::PrismWindow(OvraCoreBase& host) : OvraWindow(host), m_skin(&host)
{
    m_keysOff = true;
}

bool PrismWindow::CreateSkinWindow(HINSTANCE instance)
{
    m_instance = instance;
    const WNDCLASSEXA windowClass{.cbSize = sizeof windowClass,
                                  .style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                                  .lpfnWndProc = WindowProc,
                                  .hInstance = instance,
                                  .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                  .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                                  .lpszClassName = kClassName};
    RegisterClassExA(&windowClass);
    m_ownerWindow.reset(CreatePopup(m_host.mainWindow, instance));
    m_hwnd = m_ownerWindow ? CreatePopup(m_ownerWindow.get(), instance) : nullptr;
    if (!m_hwnd)
        return false;

    // An integer carries no type, so the pointer is turned into the base's first and has to be
    // read back as exactly that. Messages that arrive while CreateWindowExA is still running come
    // before it is set.
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<OvraWindow*>(this)));
    m_skin.SetWindow(m_hwnd);
    m_presenter.Attach(m_hwnd);
    m_tooltips.Create(m_hwnd, instance);
    SetIcon(kModuleIcon);
    SetTimer(kFrameTimer, kFrameIntervalMs);
    return true;
}

void PrismWindow::Teardown()
{
    // The owner window doubles as the mark that there is something to tear down, so the
    // destructor's call after an explicit one does nothing.
    if (!m_ownerWindow)
        return;
    m_skin.SaveState();
    m_skin.SetWindow(nullptr);
    if (m_installer)
        m_installer->Close();
    m_tooltips.Destroy();
    Close();
    m_ownerWindow.reset();
    // Windows refuses to unregister a class that still has windows, so this comes after both are
    // gone.
    UnregisterClassA(kClassName, m_instance);
}

LRESULT CALLBACK PrismWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(window, message, wParam, lParam) ? 1 : DefWindowProcA(window, message, wParam, lParam);
}

bool PrismWindow::OnClose()
{
    // The host gets the word instead of the window being destroyed, which is what DefWindowProcA
    // would do with the message.
    m_host.Send(word::kKill);
    return true;
}

bool PrismWindow::OnTimer(UINT_PTR)
{
    // Timer messages that are handled within the same millisecond count as one tick.
    if (const DWORD now = timeGetTime(); std::exchange(m_lastTick, now) == now)
        return true;

    // A load waits for as long as the skin is busy, and frames go on meanwhile. It runs for a
    // hidden window too, whereas Tick does not.
    if (m_pendingLoad && !m_skin.IsBusy())
    {
        // The queue is emptied before the load starts, so that a load queued while this one runs
        // is kept for a later tick.
        const PendingLoad load = *std::exchange(m_pendingLoad, std::nullopt);
        LoadInterface(load.path, load.options);
    }
    else if (IsVisible())
    {
        Tick();
    }
    return true;
}

void PrismWindow::Tick()
{
    m_skin.Update(kFrameStep);
    FeedPlayerState(m_host, m_skin);
    // Clamping the target to one step around the present value moves towards it without
    // overshooting: from 0 to 255 the range is -10 to 10 and gives 10; from 125 to 128 it is 115
    // to 135 and gives 128.
    m_opacity = std::clamp(m_targetOpacity, m_opacity - kOpacityStep, m_opacity + kOpacityStep);
    Present();

    m_sinceSnap += kFrameStep;
    // One second of skin time is about 40 ticks, or some 1.2 s on the clock.
    if (m_sinceSnap >= kSnapInterval)
    {
        m_sinceSnap = 0;
        m_skin.UpdateSnapBounds();
        const auto [left, top, right, bottom] = m_skin.GetSnapBounds();
        m_snapFrame = {left, top, right, bottom};
    }
}

void PrismWindow::Present()
{
    // Read before Render, so that it speaks of the frame about to be drawn, whatever drawing does
    // to the mark.
    const bool changed = m_skin.IsDirty();
    const DIBSurface& frame = m_skin.Render();
    // An unchanged skin is still presented while it fades, because the presenter is then showing
    // it at another opacity.
    if (!frame.IsCreated() || (!changed && m_presenter.IsShowing(frame, 1, m_opacity)))
        return;
    m_presenter.Present(frame, 1, m_opacity, [](HDC) {});

    const GUIRect bounds = m_skin.GetSnapBounds();
    // The bounds name the last pixel inside, while a rectangle's right and bottom lie one beyond
    // it: bounds from 0 to 99 need 0 to 100.
    if (std::exchange(m_regionBounds, bounds) != bounds && m_presenter.IsLayered())
        SetRegionRect({bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1}, false);
}

// Only a window that is not layered is asked to paint.
bool PrismWindow::OnPaint()
{
    // Makes the next Present draw even an unchanged skin. Returning false leaves the message to
    // the default handling, which validates the area; otherwise Windows would go on asking.
    m_presenter.Invalidate();
    return false;
}

bool PrismWindow::OnActivate(WPARAM state, bool)
{
    // The skin should not dim beneath the menu that it has opened.
    if (const bool active = LOWORD(state) != WA_INACTIVE; active || !m_menuShowing)
        m_skin.SetWindowActive(active);
    m_skin.CancelWindowDrag();
    return false;
}

bool PrismWindow::OnMouseMove(POINT point, UINT keys)
{
    m_skin.OnMouseMove(point, keys);
    return false;
}

bool PrismWindow::OnDoubleClick(POINT point, UINT)
{
    m_skin.OnDoubleClick(point);
    return false;
}

bool PrismWindow::OnRButtonUp(POINT point, UINT)
{
    const auto& menu = m_skin.IsOverStopButton(point) ? word::kDisplayStopPopupMenu : word::kDisplayPopupMenu;
    m_menuShowing = true;
    m_host.Send(menu, menu.value(CursorPosition()), word::kSuccess(false));
    m_menuShowing = false;
    // OnActivate ignored the loss of activation while the menu was up. If the window did not get
    // the foreground back, that is made up for here.
    if (GetForegroundWindow() != m_hwnd)
        m_skin.SetWindowActive(false);
    return true;
}

bool PrismWindow::OnMouseWheel(int delta, UINT)
{
    // Whole notches count and the rest is dropped: a delta of 300 gives two steps, one of 100
    // none.
    for (int notches = std::abs(delta) / WHEEL_DELTA; notches > 0; --notches)
        m_host.Send(delta > 0 ? word::kVolumeIncrease : word::kVolumeDecrease);
    return true;
}

bool PrismWindow::OnKeyUp(WPARAM key, LPARAM)
{
    // Reloads the skin in place. It is trusted, so that one showing from outside the skin folder
    // is not offered for installation again.
    if (key == VK_F5)
        QueueOpen(m_skinPath, {.keepPosition = true, .trusted = true});
    return key != VK_F5;
}

bool PrismWindow::OnDropFiles(HDROP drop)
{
    const word::DropWords& words = GetKeyState(VK_CONTROL) < 0 ? word::kDropToEnqueue : word::kDropToPlay;
    const std::vector<std::wstring> files = TakeDroppedFiles(drop);
    for (const std::wstring& file : files)
    {
        // There is one place in the queue, so of several skins dropped together the last one is
        // loaded.
        if (IsSkinDocument(file))
            QueueOpen(file, {.trusted = true});
        else if (IsPackFile(file))
            QueueOpen(file + L'?' + SkinPath{file}.GetPreferredMember(), {.trusted = true});
        else
            m_host.Send(files.size() > 1 ? words.oneOfSeveral : words.single, word::kFileName(ToText(file)));
    }
    // The count includes skins, here as above: a song dropped together with one skin is sent as
    // one of several and then needs this end.
    if (files.size() > 1)
        m_host.Send(words.endOfSeveral);
    m_skin.SetWindowActive(GetForegroundWindow() == m_hwnd);
    return false;
}

} // namespace ovra::v4
