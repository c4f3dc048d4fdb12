// Lets a test send messages inside the running program, as a plug-in would, and see which ones plug-ins receive. A test
// program that uses it has LINKS Remote.
//
//     OvraApp app{{.extraPlugins = {Remote::Plugin()}}};
//     Remote remote;
//     ASSERT_TRUE(app.Start());
//     remote.Tell(msg::kLoadFile, song.wstring());
//     remote.Send(msg::kPlay);
//     EXPECT_EQ(remote.Ask(msg::kGetPlayMode), PlayMode::Playing);
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Remote/Mailbox.h"

#include <chrono>
#include <filesystem>

namespace ovra::test {

class Remote
{
public:
    static std::filesystem::path Plugin();

    // The test fails when the program does not answer in time.
    template <typename... T>
    void SendTo(const Address& address, Identifier action, ovra::Argument<T>... arguments) const
    {
        Fill(address, action, arguments...);
        Deliver(kRemoteSendMessage);
        [[maybe_unused]] const Mailbox::Parameter* answer = m_mailbox->parameters;
        ((*arguments.variable = std::get<T>(answer++->value)), ...);
    }

    template <typename... T>
    void Send(const Action& action, ovra::Argument<T>... arguments) const
    {
        SendTo(action.address, action, arguments...);
    }

    // Returns at once: for a message that runs a menu or a dialog. Wait for its effect before sending the next.
    template <typename... T>
    void Post(const Action& action, ovra::Argument<T>... arguments) const
    {
        Fill(action.address, action, arguments...);
        PostMessageW(FindPluginWindow(), kRemoteSendMessage, 0, 0);
    }

    template <typename T, typename Value>
    void Tell(const ValueAction<T>& action, const Value& value) const
    {
        Send(action, action.value(T{value}));
    }

    template <typename T>
    T Ask(const ValueAction<T>& action, std::type_identity_t<T> preset = {}) const
    {
        Send(action, action.value(preset));
        return preset;
    }

    std::wstring GetSetting(std::wstring_view key) const;
    void SetSetting(std::wstring_view key, std::wstring_view value) const;

    // How often a message for all plug-ins had this action, and the "filename" of the latest.
    int Count(Identifier action) const;
    std::wstring LastFileOf(Identifier action) const;

    HeapUse MeasureProgramHeaps() const;

    // From now on, the plug-in takes this long over its "kill".
    void SlowItsEnd(std::chrono::milliseconds delay) const { m_mailbox->endMs = static_cast<unsigned>(delay.count()); }

private:
    template <typename... T>
    void Fill(const Address& address, Identifier action, ovra::Argument<T>... arguments) const
    {
        m_mailbox->address = address;
        m_mailbox->action = action;
        m_mailbox->parameterCount = sizeof...(arguments);
        [[maybe_unused]] Mailbox::Parameter* next = m_mailbox->parameters;
        ((*next++ = {arguments.key, RemoteValue{std::in_place_type<T>, *arguments.variable}}), ...);
    }

    static HWND FindPluginWindow();
    void Deliver(UINT request) const;
    const Mailbox::Sighting* FindSighting(Identifier action) const;

    SharedMailbox m_mailbox;
};

} // namespace ovra::test
