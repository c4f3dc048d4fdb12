/*
 * Drives the skin from a timer and passes on to the host what the skin does not deal with: dropped
 * files, the wheel, popup menus and closing. Each timer message leads through Advance, which
 * either loads a requested skin or moves the present one on by a fixed step. The skin's active
 * look normally follows the window's activation, except while a popup menu is open. Skins to be
 * installed are shown in a dialog that this window owns.
 */
#include "Frontpanel/PrismWindow.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/DropAction.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Frontpanel/Resource.h"

#include <mmsystem.h>

#include <cmath>

namespace ovra {
namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr float kWheelLinesInPage = 5.0f;
constexpr float kVolumePerWheelLine = 0.01f;

const wchar_t* TitlePrefixOf(PlayMode mode)
{
    // Every mode other than playing and paused counts as stopped.
    return mode == PlayMode::Playing ? L"" : mode == PlayMode::Paused ? L"[paused] " : L"[stopped] ";
}

} // namespace

// AcceptsInterface refuses the documents this recognises, and the skin chooser sends them to the
// playlist, so a change to the keywords affects both.
bool IsPlaylistDocument(const ReadPSD& document)
{
    return HasLayerWithKeyword(document, {L"pl_search", L"pl_list", L"pl_menu", L"pl_file_menu", L"pl_edit_menu",
                                          L"pl_view_menu", L"pl_add_menu", L"pl_remove_menu", L"pl_control_menu",
                                          L"pl_info", L"pl_scrolltb", L"pl_scrollbt", L"pl_scrolllr", L"pl_scrollrl"});
}

PrismWindow::PrismWindow(Component& owner) : OvraWindowSkinned(owner.GetCore(), kMainInterfaceComponent)
{
    // The hooks hold references to this window and to its owner, so the owner must outlive the
    // window. Messages from the skin's components go straight to the owner, not through the host.
    m_skin.SetHooks({.buttonCommand = [this](GUIObject& button) { return OnLoadInterfaceButton(button); },
                     .sliderChanged = {},
                     .componentMessage = [&owner](ComponentMessage& message) { owner.HandleMessage(&message); }});
    m_noDialogKeys = true;
    m_snapper.SetDocking(true);
}

PrismWindow::~PrismWindow()
{
    // Done here while this class's overrides can still be reached; in a base destructor they no
    // longer would be.
    Close();
}

void PrismWindow::Init(HINSTANCE instance)
{
    SetInstance(instance);
    SetParent(m_host.GetCore()->GetMainWindow());
    // WS_EX_ACCEPTFILES is what brings drops to OnDropFiles, and WS_EX_TOOLWINDOW keeps the window
    // off the taskbar. If creation fails, no skin is attached and no timer starts.
    if (!CreateWithClass({.extendedStyle = WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES,
                          .className = L"PrismWndClass",
                          .title = L"Ovra",
                          .style = WS_POPUP | WS_CLIPSIBLINGS}))
        return;

    SetIcon(kModuleIcon, m_host.GetCore()->GetInstance());
    LoadAccelerators(MAKEINTRESOURCEW(IDR_MAIN_WINDOW_KEYS));
    AttachSkin();
    CreateTooltips();
    // Comes last, when everything a frame uses is in place.
    StartTicking(kFrameTimer, kSkinFrameIntervalMs);
}

bool PrismWindow::OnTimer(UINT_PTR id)
{
    // A second timer message within the same millisecond does not advance the skin. The step is
    // fixed and not taken from the clock, so late messages slow the animation and do not make it
    // jump. As the times are only compared for equality, the counter may wrap.
    const DWORD now = timeGetTime();
    if (std::exchange(m_lastFrameTime, now) != now)
        Advance(kSkinFrameStep);
    return OvraWindowSkinned::OnTimer(id);
}

void PrismWindow::Advance(float seconds)
{
    // The order matters: a pending skin is tried first, even while the window is hidden. A frame
    // that loads one does nothing else.
    if (LoadPendingInterface() || IsLoadingInterface() || !IsVisible())
        return;
    UpdateFrame(seconds);
    Tick(seconds);
}

void PrismWindow::OnPlayerPolled(const NowPlaying& nowPlaying)
{
    const std::wstring title = TitlePrefixOf(nowPlaying.mode) + nowPlaying.track.displayText;
    // The title bar is written only when the text has changed, for instance from "Song" to
    // "[paused] Song".
    if (std::exchange(m_title, title) != title)
        SetWindowTextW(m_hwnd, title.c_str());
}

bool PrismWindow::OnClose(HWND)
{
    // The window is not destroyed here; the host is sent kKill instead.
    m_host.Send(msg::kKill);
    return true;
}

bool PrismWindow::OnCommand(HWND, int id, HWND, int)
{
    if (id == ID_REFRESH)
        RequestInterfaceReload();
    return false;
}

bool PrismWindow::OnDropFiles(HDROP drop)
{
    namespace Drop = msg::DragDrop;
    // Read once, so that all files of a drop are treated alike.
    const bool enqueue = GetKeyState(VK_CONTROL) < 0;
    const std::vector<std::wstring> paths = TakeDroppedFiles(drop);
    const bool several = paths.size() > 1;
    for (const std::wstring& path : paths)
    {
        // A path taken as a skin is not sent on as a file to play.
        if (!RequestDroppedInterface(path))
            m_host.Send(DropAction(several, enqueue), Drop::kFileName(PathText{path}));
    }
    // Closes a series: two tracks dropped with Ctrl held give two enqueue actions and then
    // kMultiEndEnqueue. A single file gets no end message. Skins count towards the number too.
    if (several)
        m_host.Send(enqueue ? Drop::kMultiEndEnqueue : Drop::kMultiEnd);

    // A drop need not activate the window, so the look is taken from what is really in front.
    m_skin.SetWindowActive(GetForegroundWindow() == m_hwnd);
    return false;
}

bool PrismWindow::OnActivate(HWND, WPARAM state, bool)
{
    // The host's menu takes the activation, but the skin should not dim beneath its own menu.
    const bool active = LOWORD(state) != WA_INACTIVE;
    if (active || !m_popupOpen)
        m_skin.SetWindowActive(active);
    m_skin.CancelWindowDrag();
    return false;
}

bool PrismWindow::OnDoubleClick(int x, int y, UINT keys)
{
    const POINT point = ToCanvas({x, y});
    m_skin.OnDoubleClick(point.x, point.y, keys);
    return false;
}

bool PrismWindow::OnRButtonUp(int x, int y, UINT)
{
    // A right click during a window drag opens no menu.
    if (m_skin.IsDraggingWindow())
        return false;

    namespace Popup = msg::DisplayPopupMenu;
    // Set for the length of the call, during which OnActivate reads it to keep the skin from
    // dimming.
    m_popupOpen = true;
    m_host.SendTo(kToConfig, GetPopupMenuAt(ToCanvas({x, y})), Popup::kPosition(CursorPosition()),
                  Popup::kSuccess(false));
    m_popupOpen = false;
    // Catches up on the dimming that OnActivate left out, in case another window came to the front
    // while the menu was open.
    if (GetForegroundWindow() != m_hwnd)
        m_skin.SetWindowActive(false);
    return true;
}

Identifier PrismWindow::GetPopupMenuAt(POINT canvasPoint) const
{
    if (m_skin.IsStopButtonAt(canvasPoint.x, canvasPoint.y))
        return msg::kDisplayStopPopupMenu;
    if (m_skin.IsRepeatButtonAt(canvasPoint.x, canvasPoint.y))
        return msg::kDisplayRepeatPopupMenu;
    return msg::DisplayPopupMenu::kAction;
}

bool PrismWindow::OnMouseWheel(int delta, UINT)
{
    // Three lines up give 0.03. The direction lies in the choice of message and the amount is sent
    // without its sign, so three lines down send kVolumeDecrease with 0.03.
    const float amount = GetWheelLines(static_cast<float>(delta), kWheelLinesInPage) * kVolumePerWheelLine;
    m_host.Tell(amount > 0 ? msg::kVolumeIncrease : msg::kVolumeDecrease, std::abs(amount));
    return true;
}

void PrismWindow::OfferInstall(const std::wstring& path)
{
    // Replaces an earlier offer, whose dialog object is destroyed with it. The new one is kept in
    // a member because the dialog outlasts this call. If the skin cannot be previewed, no dialog
    // appears.
    m_installer = std::make_unique<PrismInstallSkinDlg>(m_host.GetCore());
    if (!m_installer->Prepare(path))
    {
        m_installer.reset();
        return;
    }
    m_installer->SetDialogId(IDD_INSTALL_SKIN);
    m_installer->SetInstance(m_instance);
    m_installer->SetParent(m_hwnd);
    m_installer->Create(false, true);
    SetForegroundWindow(m_hwnd); // the dialog comes along, being owned by it
}

} // namespace ovra
