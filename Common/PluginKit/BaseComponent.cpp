/*
 * Gives a plugin component its common life: host messages are routed to handlers that create,
 * show, save and close a main window and two dialogs. Initialising builds the windows, adds the
 * menu items, then loads the stored window state and applies it, in that order. The main window's
 * wanted flag, the menu item's check mark and the stored state describe the same visibility and
 * are updated together. Requests to the host, for menu items and hot keys, go out as messages
 * through m_host.
 */
#include "PluginKit/BaseComponent.h"

#include "BuildSettings.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

// Normal and minimised windows appear without taking the focus from what the user is doing;
// SW_SHOWMAXIMIZED does activate the window.
int ShowCommandFor(WindowState::Mode mode)
{
    if (mode == WindowState::Mode::Maximised)
        return SW_SHOWMAXIMIZED;
    return mode == WindowState::Mode::Minimised ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE;
}

void PlaceWindow(HWND window, const RECT& frame, bool repaint)
{
    MoveWindow(window, frame.left, frame.top, WidthOf(frame), HeightOf(frame), repaint);
}

} // namespace

BaseComponent::BaseComponent(OvraCoreBase* core, const ComponentIdentity& identity)
    : Component(core), m_host(core), m_config(core, identity.identifier), m_identity(identity)
{}

BaseComponent::~BaseComponent()
{
    DeleteWindows();
}

const wchar_t* BaseComponent::GetUrl() const
{
    return build::kHomePage.data();
}

// The result is true whether or not a route matched; a handler that has something to report writes
// it into the message.
bool BaseComponent::HandleMessage(ComponentMessage* message)
{
    static constexpr Route<BaseComponent> kRoutes[] = {
        {msg::kSetInstance, &BaseComponent::OnSetInstance},
        {msg::kInit, &BaseComponent::OnInit},
        {msg::kKill, &BaseComponent::OnKill},
        {msg::kShow, &BaseComponent::OnShow},
        {msg::kHide, &BaseComponent::OnHide},
        {msg::kToggleShowHide, &BaseComponent::OnToggleShowHide},
        {msg::Dialog::kShowOptions, &BaseComponent::OnShowOptions},
        {msg::Dialog::kKillOptions, &BaseComponent::OnKillOptions},
        {msg::Dialog::kShowAbout, &BaseComponent::OnShowAbout},
        {msg::kTriggerMenuItem, &BaseComponent::OnTriggerMenuItem},
        {msg::kIsActive, &BaseComponent::OnIsActive},
        {msg::kForceSettingsSave, &BaseComponent::OnForceSettingsSave},
    };
    static_assert(HasDistinctActions(kRoutes));
    Dispatch(*this, kRoutes, *message);
    return true;
}

void BaseComponent::OnSetInstance(const ComponentMessage& message)
{
    // The present value is the default, so a message without an instance changes nothing.
    m_instance = message.GetParameter(msg::kSetInstance.value, m_instance);
}

void BaseComponent::OnInit(const ComponentMessage&)
{
    // A second init message starts from no windows instead of adding to those of the first.
    DeleteWindows();
    CreateWindows();
    CompleteInit();
}

void BaseComponent::OnIsActive(const ComponentMessage& message)
{
    message.Answer(msg::kIsActive.value, 1);
}

// The menu items come first because loading the state may check one of them. The state must be
// loaded before it is applied, as ApplyWindowState works from m_windowState alone.
void BaseComponent::CompleteInit()
{
    AddMenuItems();
    LoadWindowState();
    ApplyWindowState();
}

void BaseComponent::Shutdown()
{
    // Saved while the main window still exists, since its state is read from the window.
    SaveWindowState();
    // The list is emptied as it is taken, so a second shutdown does not ask the host to remove the
    // same items again.
    for (const unsigned uid : std::exchange(m_menuItems, {}))
        m_host.Tell(msg::kRemoveMenuItem, uid);
    m_optionsWindow.reset();
    m_aboutWindow.reset();
    // The main window is closed here but its object is kept; DeleteWindows destroys that later.
    if (m_mainWindow && m_mainWindow->IsWindow() && !m_mainWindow->Close())
        MessageBoxW(nullptr, L"Unable to End Dialog!", L"", MB_OK);
}

// Destroys the dialogs before the main window, whatever order the members are declared in.
void BaseComponent::DeleteWindows()
{
    m_optionsWindow.reset();
    m_aboutWindow.reset();
    m_mainWindow.reset();
}

void BaseComponent::Show(bool visible)
{
    if (!m_mainWindow)
        return;
    // Before the window is shown, so that the user does not see it jump to its fitted place.
    FitOnceSized();
    m_mainWindow->SetWanted(visible);
    m_mainWindow->Show(visible ? SW_SHOW : SW_HIDE);
    if (!visible)
        return;
    // SW_SHOW leaves a minimised window minimised, so it takes a restore to bring it back.
    if (IsIconic(m_mainWindow->GetHwnd()))
        m_mainWindow->Show(SW_RESTORE);
    SetForegroundWindow(m_mainWindow->GetHwnd());
}

void BaseComponent::ShowAndCheck(bool visible)
{
    if (!m_mainWindow)
        return;
    Show(visible);
    CheckMenuItem(m_menuUid, visible);
}

void BaseComponent::OnToggleShowHide(const ComponentMessage&)
{
    // A minimised window counts as hidden although it is wanted: the toggle brings it back, and
    // only a wanted window that is not minimised gets hidden.
    if (m_mainWindow)
        ShowAndCheck(!m_mainWindow->IsWanted() || IsIconic(m_mainWindow->GetHwnd()));
}

void BaseComponent::LoadWindowState()
{
    const HWND window = m_mainWindow ? m_mainWindow->GetHwnd() : nullptr;
    // Without a main window there is no frame to start from, so a square of 100 by 100 at the
    // origin stands in.
    m_windowState = ReadWindowState(m_config, window ? WindowRectOf(window) : RECT{0, 0, 100, 100});
    // A stored position without a stored size cannot be fitted yet, because the size is still to
    // come from the skin; FitOnceSized does it later.
    m_fitPending = m_windowState.positionStored && !m_windowState.sizeStored;
    if (m_mainWindow)
    {
        // Hidden first, so that neither the move nor the loading of its settings shows;
        // ApplyWindowState decides whether it appears.
        m_mainWindow->Show(SW_HIDE);
        PlaceWindow(window, m_windowState.frame, false);
        m_mainWindow->LoadSettings();
    }
    m_config.SetChanged(true);
    if (m_windowState.visible)
        CheckMenuItem(m_menuUid, true);
}

void BaseComponent::SaveWindowState()
{
    // The window's own settings are saved only when its state could be stored.
    if (m_mainWindow && StoreWindowState(m_config, *m_mainWindow))
        m_mainWindow->SaveSettings();
    m_config.SetChanged(true);
}

void BaseComponent::ApplyWindowState()
{
    if (!m_mainWindow)
        return;
    FitOnceSized();
    m_mainWindow->SetWanted(m_windowState.visible);
    m_mainWindow->Show(m_windowState.visible ? ShowCommandFor(m_windowState.mode) : SW_HIDE);
    if (m_windowState.visible) // the stored size was applied without painting
        PlaceWindow(m_mainWindow->GetHwnd(), WindowRectOf(m_mainWindow->GetHwnd()), true);
}

// Needs a main window; both callers check for one. It acts once for each loaded state, and does
// nothing when the size was stored too.
void BaseComponent::FitOnceSized()
{
    // A window that has no size yet, as when no skin could be read, is fitted at a later showing.
    const RECT frame = WindowRectOf(m_mainWindow->GetHwnd());
    if (!m_fitPending || IsRectEmpty(&frame))
        return;
    // Cleared before the move, so that later showings leave the window where the user has put it.
    m_fitPending = false;
    // Only moved: the size is the skin's.
    const RECT fitted = FitWithSize(m_windowState, {WidthOf(frame), HeightOf(frame)});
    // The two zeros are ignored because of SWP_NOSIZE.
    SetWindowPos(m_mainWindow->GetHwnd(), nullptr, fitted.left, fitted.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void BaseComponent::OnShowOptions(const ComponentMessage& message)
{
    RunDialog(m_optionsWindow.get(), GetOptionsDialogId(), message);
}

void BaseComponent::OnShowAbout(const ComponentMessage& message)
{
    RunDialog(m_aboutWindow.get(), GetAboutDialogId(), message);
}

void BaseComponent::OnKillOptions(const ComponentMessage&)
{
    if (m_optionsWindow)
        m_optionsWindow->Close();
}

// A component without the dialog ignores the request. Everything is set before Create, which is to
// use it, and centring is asked for only when the message names a parent to centre in.
void BaseComponent::RunDialog(OvraWindow* dialog, int dialogId, const ComponentMessage& request) const
{
    if (!dialog)
        return;
    const HWND* parent = request.FindParameter(msg::Dialog::kParent);
    dialog->SetDialogId(dialogId);
    dialog->SetInstance(m_instance);
    dialog->SetParent(parent ? *parent : nullptr);
    dialog->SetCenterOnInit(parent && request.GetParameter(msg::Dialog::kCenterInParent, false));
    dialog->Create(true, true);
}

unsigned BaseComponent::AddMenuItem(std::wstring_view text, unsigned insertAt, unsigned parentId)
{
    namespace Add = msg::AddMenuItem;
    // The host writes the new item's ID into this variable while Send runs, so it must be a named
    // variable and not a value.
    unsigned uid = 0;
    m_host.Send(Add::kAction, Add::kInsertAt(insertAt), Add::kDisplayName(LabelText{text}), Add::kId(uid),
                Add::kParentId(parentId));
    // Remembered so that Shutdown can have the item removed.
    m_menuItems.push_back(uid);
    return uid;
}

unsigned BaseComponent::GetMenuItemUid(std::wstring_view text, bool next) const
{
    namespace Get = msg::GetMenuItemUid;
    // Stays 0, and is returned so, when the host does not fill it in.
    unsigned uid = 0;
    m_host.Send(Get::kAction, Get::kReturnNextItem(next ? 1 : 0), Get::kDisplayName(LabelText{text}), Get::kId(uid));
    return uid;
}

void BaseComponent::CheckMenuItem(unsigned uid, bool checked) const
{
    namespace Check = msg::CheckMenuItem;
    m_host.Send(Check::kAction, Check::kItem(uid), Check::kChecked(checked));
}

void BaseComponent::OnTriggerMenuItem(const ComponentMessage& message)
{
    if (const unsigned* uid = message.FindParameter(msg::kTriggerMenuItem.value))
        TriggerMenuItem(*uid);
}

// Tells the caller whether the item was the main window's. The click is turned into a toggle
// message, so that it takes the same path as a toggle sent by the host.
bool BaseComponent::TriggerMenuItem(unsigned uid)
{
    if (uid != m_menuUid)
        return false;
    ComponentMessage toggle{kDirect, msg::kToggleShowHide};
    return HandleMessage(&toggle);
}

// Each combination travels as three parts, and the default goes along with the assigned one, so
// the host gets both.
void BaseComponent::AddHotKey(Identifier action, Identifier receiver, KeyCombination assigned, KeyCombination byDefault,
                              std::wstring_view description, bool active) const
{
    namespace Add = msg::AddHotKey;
    m_host.Send(Add::kAction, Add::kKeyAction(action.AsWord()), Add::kDestination(receiver.AsWord()),
                Add::kAssignedModifier(assigned.modifier), Add::kAssignedVirtualKey(assigned.virtualKey),
                Add::kAssignedExtendedKey(assigned.extended), Add::kDefaultModifier(byDefault.modifier),
                Add::kDefaultVirtualKey(byDefault.virtualKey), Add::kDefaultExtendedKey(byDefault.extended),
                Add::kDescription(LabelText{description}), Add::kActive(active));
}

} // namespace ovra
