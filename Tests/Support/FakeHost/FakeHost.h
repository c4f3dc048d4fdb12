// A host for testing windows and components without the program. It keeps settings and modeless windows as the core
// does, notes every action that is sent, and answers what the test has arranged. Any thread may send.
#pragma once

#include "Framework/Messages/Action.h"
#include "Framework/Messages/PluginInterface.h"
#include "Framework/Settings/SettingsDocument.h"

#include <functional>
#include <map>
#include <mutex>

namespace ovra {
class OvraWindow;
}

namespace ovra::test {

class FakeHost : public OvraCoreBase
{
public:
    using Handler = std::function<void(const ComponentMessage&)>;

    FakeHost();

    bool SendMessage(ComponentMessage* message) override { return HandleMessage(message); }
    bool HandleMessage(ComponentMessage* message) override;

    // Replaces the action's handler.
    void On(Identifier action, Handler handler);

    template <typename T>
    void Answer(const ValueAction<T>& action, std::type_identity_t<T> value)
    {
        On(action, [=](const ComponentMessage& message) { message.Answer(action.value, value); });
    }

    // How often the action was sent.
    int Count(Identifier action) const;

    std::wstring GetSetting(std::wstring_view key) const;
    void SetSetting(std::wstring_view key, std::wstring_view value);

    const std::vector<OvraWindow*>& ModelessWindows() const { return m_windows; }

private:
    std::vector<OvraWindow*> m_windows;

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, Handler> m_handlers;
    std::map<std::uint32_t, int> m_counts;
    SettingsDocument m_settings;
};

// Hands a message straight to a component, as the router would.
template <typename... T>
void Deliver(Component& component, const Action& action, Argument<T>... arguments)
{
    ComponentMessage message{action.address, action, arguments...};
    component.HandleMessage(&message);
}

// Starts a component whose resources are in the module; by default the test program's own.
void StartComponent(Component& component, HINSTANCE module = GetModuleHandleW(nullptr));

} // namespace ovra::test
