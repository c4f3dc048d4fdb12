#include "Prism/Framework/BaseComponent.h"

#include "Base/Encoding.h"
#include "BuildSettings.h"
#include "Framework/Windows/Geometry.h"
#include "Framework/Windows/WorkAreas.h"
#include "Prism/Framework/HostWords.h"

// The linker's name for the start of the module that this code is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ovra::v4 {
namespace {

constexpr int kOptionsDialog = 110;

// "Window.state" is an index into this.
constexpr int kShowCommands[] = {SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};

int StateOf(HWND window)
{
    return IsZoomed(window) ? 2 : IsIconic(window) ? 1 : 0;
}

} // namespace

BaseComponent::BaseComponent(OvraCoreBase& host, const ComponentIdentity& identity)
    : m_host(host), m_config(host, identity.identifier), m_instance(reinterpret_cast<HINSTANCE>(&__ImageBase)),
      m_identity(identity), m_url(WideStringToNarrow(build::kHomePage))
{}

bool BaseComponent::HandleMessage(ComponentMessage* message)
{
    HandleWindowMessage(*message);
    HandleDialogMessage(*message);

    if (message->IsAction(word::kInit))
        Start();
    if (message->IsAction(word::kKill) && std::exchange(m_started, false))
        Shutdown();
    if (message->IsAction(word::kForceSettingsSave))
        SaveWindowState();
    if (const HINSTANCE* module = message->FindParameter(word::kSetInstance.value);
        module && message->IsAction(word::kSetInstance))
        m_instance = *module;
    if (const unsigned* uid = message->FindParameter(word::kTriggerMenuItem.value);
        uid && message->IsAction(word::kTriggerMenuItem))
        TriggerMenuItem(*uid);
    if (int* active = message->FindParameter(word::kIsActive.value); active && message->IsAction(word::kIsActive))
        *active = 1;
    return true;
}

void BaseComponent::HandleWindowMessage(const ComponentMessage& message)
{
    if (!m_mainWindow)
        return;
    if (message.IsAction(word::kToggleShowHide))
        CheckMenuItem(m_menuUid, ToggleShowHide());
    else if (message.IsAction(word::kShow) || message.IsAction(word::kHide))
        SetShown(message.IsAction(word::kShow));
}

void BaseComponent::HandleDialogMessage(const ComponentMessage& message)
{
    const HWND* parent = message.FindParameter(word::kDialogParent);
    const bool* center = message.FindParameter(word::kCenterInParent);
    if (message.IsAction(word::kShowOptions))
        ShowOptions(parent ? *parent : nullptr, parent && center && *center);
    else if (message.IsAction(word::kShowAbout))
        ShowAbout(parent ? *parent : nullptr, parent && center && *center);
    else if (message.IsAction(word::kKillOptions))
        KillOptions();
}

void BaseComponent::Start()
{
    if (std::exchange(m_started, true))
        Shutdown();
    CreateWindows();
    CompleteInit();
}

void BaseComponent::CompleteInit()
{
    AddMenuItems();
    LoadWindowState();
}

void BaseComponent::Shutdown()
{
    SaveWindowState();
    ComponentMessage removal{word::kRemoveMenuItem};
    for (unsigned uid : std::exchange(m_menuItems, {}))
    {
        removal.ClearParameters();
        removal.AddParameter(word::kRemoveMenuItem.value(uid));
        m_host.SendMessage(&removal);
    }

    KillOptions();
    m_optionsWindow.reset();
    if (m_aboutWindow)
        std::exchange(m_aboutWindow, nullptr)->Close();
    if (m_mainWindow && m_mainWindow->IsWindow() && !m_mainWindow->Close())
        MessageBoxA(nullptr, "Unable to End Dialog!", "", MB_OK);
    m_mainWindow.reset();
}

void BaseComponent::CheckMenuItem(unsigned uid, bool checked)
{
    m_host.Send(word::kCheckMenuItem, word::kCheckMenuItem.value(uid), word::kChecked(checked));
}

unsigned BaseComponent::GetMenuItemUid(const char* text, bool next)
{
    return m_host.Ask(word::kGetMenuItemUid, word::kReturnNextItem(next ? 1 : 0), word::kDisplayName(Text{text}));
}

unsigned BaseComponent::AddMenuItem(const char* text, unsigned insertAt, unsigned parentId)
{
    Text name{text};
    unsigned uid = 0;
    ComponentMessage message{word::kAddMenuItem, word::kInsertAt(insertAt), word::kDisplayName(name),
                             word::kAddMenuItem.value(uid)};
    if (parentId != 0)
        message.AddParameter(word::kParentId(parentId));
    m_host.SendMessage(&message);
    return m_menuItems.emplace_back(uid);
}

bool BaseComponent::TriggerMenuItem(unsigned uid)
{
    ComponentMessage toggle{Action{word::kToggleShowHide.word}};
    return uid == m_menuUid && HandleMessage(&toggle);
}

void BaseComponent::AddHotKey(const char* action, const char* destination, KeyCombination assigned,
                              KeyCombination byDefault, const char* description, bool active)
{
    using namespace word::AddHotKey;
    m_host.Send(kAction, kKeyAction(Text{action}), kDestination(Text{destination}),
                kAssignedModifier(assigned.modifier), kAssignedVirtualKey(assigned.virtualKey),
                kDefaultModifier(byDefault.modifier), kDefaultVirtualKey(byDefault.virtualKey),
                kDescription(Text{description}), kActive(active));
}

void BaseComponent::LoadWindowState()
{
    m_config.SetChanged(true);
    m_positionStored |= !m_config.GetValue("Window.x").empty() || !m_config.GetValue("Window.y").empty();
    m_visible = m_config.IsTrue("Window.visible");
    if (m_mainWindow)
    {
        m_mainWindow->LoadSettings();
        // A monitor that the window was on may be gone, and a damaged file may hold any number.
        const RECT now = WindowRectOf(m_mainWindow->GetHwnd());
        const ScreenFrame shown = FitOntoMonitors(
            {m_config.GetInt("Window.x", now.left), m_config.GetInt("Window.y", now.top),
             m_config.GetInt("Window.width", WidthOf(now)), m_config.GetInt("Window.height", HeightOf(now))});
        MoveWindow(m_mainWindow->GetHwnd(), shown.x, shown.y, shown.width, shown.height, TRUE);

        const auto state = static_cast<unsigned>(m_config.GetInt("Window.state"));
        if (!m_visible)
            Hide();
        else if (state < std::size(kShowCommands))
            m_mainWindow->Show(kShowCommands[state]);
    }
    if (m_visible)
        CheckMenuItem(m_menuUid, true);
}

void BaseComponent::SaveWindowState()
{
    m_config.SetChanged(true);
    if (!m_mainWindow || !m_mainWindow->IsWindow())
        return;

    const HWND window = m_mainWindow->GetHwnd();
    const int state = StateOf(window);
    const bool visible = m_mainWindow->IsVisible();
    m_config.SetInt("Window.state", state);
    m_config.SetBool("Window.visible", visible);
    if (state != 0)
    {
        m_mainWindow->Show(SW_SHOWNORMAL); // to learn its normal place
        if (!visible)
            Hide();
    }

    const RECT frame = WindowRectOf(window);
    m_config.SetInt("Window.x", frame.left);
    m_config.SetInt("Window.y", frame.top);
    m_config.SetInt("Window.width", WidthOf(frame));
    m_config.SetInt("Window.height", HeightOf(frame));
}

void BaseComponent::SetShown(bool shown)
{
    if (shown)
        Show();
    else
        Hide();
    CheckMenuItem(m_menuUid, shown);
}

bool BaseComponent::ToggleShowHide()
{
    const bool show = m_mainWindow && (!m_mainWindow->IsVisible() || IsIconic(m_mainWindow->GetHwnd()));
    if (show)
        Show();
    else
        Hide();
    return show;
}

void BaseComponent::Show()
{
    if (!m_mainWindow)
        return;
    const HWND window = m_mainWindow->GetHwnd();
    m_mainWindow->Show(SW_SHOW);
    if (IsIconic(window))
        OpenIcon(window);
    SetForegroundWindow(window);
}

void BaseComponent::Hide()
{
    if (m_mainWindow)
        m_mainWindow->Show(SW_HIDE);
}

int BaseComponent::GetOptionsDialogId() const
{
    return kOptionsDialog;
}

void BaseComponent::ShowOptions(HWND parent, bool center)
{
    RunDialog(m_optionsWindow, GetOptionsDialogId(), parent, center);
}

void BaseComponent::ShowAbout(HWND parent, bool center)
{
    RunDialog(m_aboutWindow, GetAboutDialogId(), parent, center);
}

void BaseComponent::KillOptions()
{
    if (m_optionsWindow)
        m_optionsWindow->Close();
}

void BaseComponent::RunDialog(std::shared_ptr<OvraWindow> dialog, int dialogId, HWND parent, bool center) const
{
    if (dialog)
    {
        dialog->SetDialog(m_instance, dialogId, parent);
        dialog->SetCenterOnInit(center);
        dialog->Create(true, true);
    }
}

} // namespace ovra::v4
