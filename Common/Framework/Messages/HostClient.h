// Sends declared messages through the host, building the record so that callers need not:
//
//     host.Send(msg::kPlay);
//     host.Tell(msg::kSetVolume, 0.5f);
//     const int position = host.Ask(msg::kGetTime);
//     host.Send(msg::GetLength::kAction, msg::GetLength::kFileName(PathText{path}), msg::GetLength::kLength(length));
#pragma once

#include "Framework/Messages/Action.h"
#include "Framework/Messages/OvraCoreBase.h"

#include <string>
#include <type_traits>

namespace ovra {

class HostClient
{
public:
    // Without a host, nothing is sent and every question keeps its preset answer.
    explicit HostClient(OvraCoreBase* core) : m_core(core) {}

    OvraCoreBase* GetCore() const { return m_core; }

    template <typename... T>
    void SendTo(const Address& address, Identifier action, Argument<T>... arguments) const
    {
        ComponentMessage message{address, action, arguments...};
        if (m_core)
            m_core->SendMessage(&message);
    }

    template <typename... T>
    void Send(const Action& action, Argument<T>... arguments) const
    {
        SendTo(action.address, action, arguments...);
    }

    // Sends a value. A text parameter takes any text.
    template <typename T, typename Value>
    void Tell(const ValueAction<T>& action, const Value& value) const
    {
        Send(action, action.value(T{value}));
    }

    // The answer, or the preset when nobody answers.
    template <typename T>
    T Ask(const ValueAction<T>& action, std::type_identity_t<T> preset = {}) const
    {
        Send(action, action.value(preset));
        return preset;
    }

    // Settings by their whole key. An absent key reads as an empty text.
    std::wstring GetSetting(std::wstring_view key) const;
    void SetSetting(std::wstring_view key, std::wstring_view value) const;

private:
    OvraCoreBase* m_core;
};

} // namespace ovra
