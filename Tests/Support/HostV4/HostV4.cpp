/*
 * Acts as the host for plugins loaded from DLLs. Load checks a plugin's version, creates its
 * component and starts it, and UnloadAll ends them again. SendMessage counts an action, runs the
 * host's own handler and then passes the message to each plugin it reaches; the constructor
 * installs the handlers for settings, windows and menu. A message hook offers keys to the modeless
 * windows, and a timer lets a test act on the options page. Both rely on globals, so only one host
 * should exist at a time.
 */
#include "HostV4/HostV4.h"

#include "Prism/Framework/HostWords.h"

#include <commctrl.h>

namespace ovra::v4::test {
namespace {

HostV4* g_host = nullptr; // a hook has no argument of its own, nor has a timer
std::function<void(HWND)> g_actOnOptions;

void CALLBACK ActOncePageIsOpen(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (const HWND page = FindWindowW(nullptr, L"Options"))
    {
        // The timer is stopped before the action runs: should that pump messages, the timer would
        // otherwise fire again and act twice.
        KillTimer(nullptr, timer);
        g_actOnOptions(page);
    }
}

std::string_view WordOf(const char* text)
{
    // A string_view must not be built from null, so an absent word becomes an empty one.
    return text ? text : "";
}

// A named target must match, but that alone is not enough. If a type is given, it decides;
// otherwise the destination must be one of the two broadcasts. A message with a type and no target
// thus reaches every component of that type.
bool Reaches(const ComponentMessage& message, const BaseComponent& component)
{
    if (!WordOf(message.target).empty() && WordOf(message.target) != component.GetIdentifier())
        return false;
    if (!WordOf(message.type).empty())
        return WordOf(message.type) == component.GetComponentType();
    return WordOf(message.destination) == kToComponents.destination ||
           WordOf(message.destination) == kToEverybody.destination;
}

template <typename... T>
void Deliver(BaseComponent& component, const Action& action, const Data<T>&... data)
{
    ComponentMessage message{action, data...};
    component.HandleMessage(&message);
}

} // namespace

// Hooking only the current thread needs no module handle. The hook runs when this thread fetches
// messages, by which time the body has set g_host.
HostV4::HostV4() : m_hook(SetWindowsHookExW(WH_GETMESSAGE, ServeModelessWindows, nullptr, GetCurrentThreadId()))
{
    g_host = this;
    InitCommonControls();
    for (const char* text : {"&Configure Ovra", "&Play", "E&xit"})
        menu.push_back({++m_lastUid, text});
    AnswerSettingsAndWindows();
    AnswerMenuWords();
}

HostV4::~HostV4()
{
    // Done in the body, while all members still exist, because plugins may send messages as they
    // end.
    UnloadAll();
}

BaseComponent* HostV4::Load(const std::wstring& name)
{
    UniqueModule module{LoadLibraryW((L"Plugins\\" + name + L".dll").c_str())};
    const auto getVersion = FindExport<int()>(module.get(), "OvraPluginGetInterfaceVersion");
    // Asked before anything is created, so a plugin with another interface version never gets to
    // see the host.
    if (!getVersion || getVersion() != kInterfaceVersion)
        return nullptr;

    // Kept apart because the module is moved into the list before its handle is used again.
    HINSTANCE handle = module.get();
    BaseComponent* component = FindExport<BaseComponent*(OvraCoreBase*)>(handle, "OvraPluginCreate")(this);
    // Listed before it is started, so that messages sent during its start can already reach it.
    m_plugins.push_back({std::move(module), component});
    Deliver(*component, word::kSetInstance, word::kSetInstance.value(handle));
    Deliver(*component, word::kInit);
    return component;
}

void HostV4::UnloadAll()
{
    for (; !m_plugins.empty(); m_plugins.pop_front())
    {
        Deliver(*m_plugins.front().component, word::kKill);
        // The component is destroyed by its own DLL, so the entry that holds the module may go
        // only afterwards.
        FindExport<void()>(m_plugins.front().module.get(), "OvraPluginDestroy")();
    }
}

void HostV4::SendMessage(ComponentMessage* message)
{
    const std::string action{WordOf(message->action)};
    ++m_counts[action];
    // The host answers first, so plugins see the message with the answer in it. The handler is a
    // copy and survives being replaced while it runs.
    if (const Handler handler = m_handlers[action])
        handler(*message);
    for (const Plugin& plugin : m_plugins)
    {
        if (Reaches(*message, *plugin.component))
            plugin.component->HandleMessage(message);
    }
}

const HostV4::MenuItem* HostV4::FindMenuItem(std::string_view text) const
{
    // The text must match exactly, ampersand included: "&Play", not "Play". The pointer holds only
    // until the menu changes.
    const auto found = std::ranges::find(menu, text, &MenuItem::text);
    return found == menu.end() ? nullptr : &*found;
}

void HostV4::ChooseMenuItem(std::string_view text)
{
    if (const MenuItem* item = FindMenuItem(text))
        Tell(word::kTriggerMenuItem, item->uid);
}

void HostV4::WithOptions(std::function<void(HWND)> act)
{
    g_actOnOptions = std::move(act);
    // Set before the send, which may not return until the page is closed. The page's own message
    // loop then serves the timer.
    SetTimer(nullptr, 0, 10, ActOncePageIsOpen);
    Send(word::kShowOptions);
}

void HostV4::AnswerSettingsAndWindows()
{
    On(word::kGetSetting, [this](const ComponentMessage& message) {
        *message.FindParameter(word::kGetSetting.value) =
            Text{settings[message.FindParameter(word::kSettingKey)->ToString()]};
    });
    On(word::kSetSetting, [this](const ComponentMessage& message) {
        settings[message.FindParameter(word::kSettingKey)->ToString()] =
            message.FindParameter(word::kSetSetting.value)->ToString();
    });
    On(word::kRegModelessWindow, [this](const ComponentMessage& message) {
        modelessWindows.push_back(message.FindParameter(word::kRegModelessWindow.value));
    });
    On(word::kUnregModelessWindow, [this](const ComponentMessage& message) {
        std::erase(modelessWindows, message.FindParameter(word::kUnregModelessWindow.value));
    });
}

void HostV4::AnswerMenuWords()
{
    On(word::kGetMenuItemUid, [this](const ComponentMessage& message) {
        auto item = std::ranges::find(menu, message.FindParameter(word::kDisplayName)->ToString(), &MenuItem::text);
        // For "&Play" with the next item wanted, this gives the number of "E&xit" in the starting
        // menu. After the last item there is none, and the answer is 0.
        if (item != menu.end() && *message.FindParameter(word::kReturnNextItem))
            ++item;
        *message.FindParameter(word::kGetMenuItemUid.value) = item == menu.end() ? 0 : item->uid;
    });
    On(word::kAddMenuItem, [this](const ComponentMessage& message) {
        // A number that no item has finds the end of the menu, so the new item goes last.
        const auto before = std::ranges::find(menu, *message.FindParameter(word::kInsertAt), &MenuItem::uid);
        menu.insert(before, {++m_lastUid, message.FindParameter(word::kDisplayName)->ToString()});
        *message.FindParameter(word::kAddMenuItem.value) = m_lastUid;
    });
    On(word::kRemoveMenuItem, [this](const ComponentMessage& message) {
        const unsigned uid = *message.FindParameter(word::kRemoveMenuItem.value);
        std::erase_if(menu, [&](const MenuItem& item) { return item.uid == uid; });
    });
    On(word::kCheckMenuItem, [this](const ComponentMessage& message) {
        // A number that no item has is ignored.
        const auto item = std::ranges::find(menu, *message.FindParameter(word::kCheckMenuItem.value), &MenuItem::uid);
        if (item != menu.end())
            item->checked = *message.FindParameter(word::kChecked);
    });
}

LRESULT CALLBACK HostV4::ServeModelessWindows(int code, WPARAM removal, LPARAM message)
{
    MSG& queued = *reinterpret_cast<MSG*>(message);
    // Only a key that is really being taken off the queue counts. One merely peeked at will come
    // by again and would be handled twice.
    if (code == HC_ACTION && removal == PM_REMOVE && queued.message >= WM_KEYFIRST && queued.message <= WM_KEYLAST)
    {
        const auto takes = [&](OvraWindow* window) {
            // The window's own accelerators go before dialog keys such as Tab.
            return window->TranslateAccelerator(&queued) || IsDialogMessageA(window->GetHwnd(), &queued);
        };
        // Walks a copy, because a key may close a window, which then takes itself off the list.
        // The first window to take the key ends the search, and the key becomes an empty message
        // so that the program's loop does not handle it again.
        if (std::ranges::any_of(std::vector{g_host->modelessWindows}, takes))
            queued.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

} // namespace ovra::v4::test
