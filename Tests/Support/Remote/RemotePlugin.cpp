// The end of Remote that is inside the program: it sends what the test has put into the mailbox, and notes there what
// it receives.
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginInterface.h"
#include "Remote/Mailbox.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace ovra::test {
namespace {

// Requests from the test arrive at the window, and messages from the core arrive at HandleMessage.
// Both use the mailbox, but m_mutex guards only the sightings.
class RemoteComponent final : public Component
{
public:
    explicit RemoteComponent(OvraCoreBase* core) : Component(core)
    {
        const WNDCLASSW windowClass{.lpfnWndProc = WindowProc, .lpszClassName = kRemoteName};
        RegisterClassW(&windowClass);
        m_window.reset(CreateWindowExW(0, kRemoteName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    }

    ~RemoteComponent() override
    {
        // The window goes first, since a class cannot be unregistered while a window of it exists.
        m_window.reset();
        UnregisterClassW(kRemoteName, nullptr);
    }

    const wchar_t* GetIdentifier() const override { return L"remote"; }
    const wchar_t* GetDisplayName() const override { return L"Test Remote"; }
    Identifier GetComponentClass() const override { return destination::kComponentClass; }
    Identifier GetComponentType() const override { return component_type::kDefault; }
    const wchar_t* GetDescription() const override { return L"Sends messages for a test"; }
    int GetVersion() const override { return 0; }
    const wchar_t* GetUrl() const override { return L""; }
    bool HasOptions() const override { return false; }
    bool HasAbout() const override { return false; }

    bool HandleMessage(ComponentMessage* message) override
    {
        if (message->action == msg::kKill)
            Sleep(m_mailbox->endMs);

        // Taken only after the sleep above, so that a slow end does not keep other threads from
        // noting their messages.
        const std::lock_guard lock{m_mutex};
        // Entries fill from the front without gaps, so the first empty one proves that the action
        // is new. Once all 64 are taken, a further action is not noted.
        auto* sighting = std::ranges::find_if(m_mailbox->sightings, [&](const Mailbox::Sighting& entry) {
            return entry.action == message->action || entry.action.IsNone();
        });
        if (sighting != std::end(m_mailbox->sightings))
        {
            sighting->action = message->action;
            // Stored before the count rises, so a test that waits for the count finds the name
            // already there.
            sighting->fileName = message->GetParameter(msg::Notify::kFileName, {});
            ++sighting->count;
        }
        return true;
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The values are copied, since the test may fill the mailbox again while a posted message is still at work.
    void SendFromMailbox() const
    {
        // True for a request from Deliver, which waits, and false for one from Remote::Post.
        const bool awaited = InSendMessage();
        std::vector<Mailbox::Parameter> parameters{m_mailbox->parameters,
                                                   m_mailbox->parameters + m_mailbox->parameterCount};
        ComponentMessage message{m_mailbox->address, m_mailbox->action};
        for (Mailbox::Parameter& parameter : parameters)
        {
            std::visit(
                [&]<typename T>(T& value) {
                    // The argument points into the vector, which must not change its size until
                    // the core has returned.
                    message.AddParameter(Argument<T>{parameter.key, &value});
                },
                parameter.value);
        }
        // Answers land in the copies. They go back to the mailbox only for a sender that still
        // waits; after a post, the test may already have put its next request there.
        GetCore()->SendMessage(&message);
        if (awaited)
            std::ranges::copy(parameters, m_mailbox->parameters);
    }

    // The mapping has a name, so the test and the plug-in get the same memory, whichever of them
    // opens it first.
    SharedMailbox m_mailbox;
    std::mutex m_mutex;
    UniqueWindow m_window;
};

// Global because WindowProc is given no pointer to the component.
std::optional<RemoteComponent> g_component;

LRESULT CALLBACK RemoteComponent::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Creating the window already sends messages here, while g_component is still empty. Those
    // fall through to DefWindowProcW without touching it.
    if (message == kRemoteSendMessage)
        g_component->SendFromMailbox();
    else if (message == kRemoteMeasureHeaps)
        g_component->m_mailbox->heaps = MeasureHeaps();
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace
} // namespace ovra::test

__declspec(dllexport) int OvraPluginGetInterfaceVersion()
{
    return ovra::kPluginInterfaceVersion;
}

// g_component keeps ownership; the returned pointer holds until OvraPluginDestroy or another call
// of this function.
__declspec(dllexport) ovra::Component* OvraPluginCreate(ovra::OvraCoreBase* core)
{
    return &ovra::test::g_component.emplace(core);
}

__declspec(dllexport) void OvraPluginDestroy()
{
    ovra::test::g_component.reset();
}
