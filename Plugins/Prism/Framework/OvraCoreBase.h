// The host as a version-4 plug-in sees it, and short ways to send it the words of HostWords.h.
#pragma once

#include "Base/Win32.h"
#include "Prism/Framework/ComponentMessage.h"

#include <cstdint>

namespace ovra::v4 {

class OvraCoreBase
{
public:
    // The only virtual operation. It returns when every receiver has run.
    virtual void SendMessage(ComponentMessage* message) = 0;

    template <typename... T>
    void Send(const Action& action, const Data<T>&... data)
    {
        ComponentMessage message{action, data...};
        SendMessage(&message);
    }

    template <typename T, typename Value>
    void Tell(const ValueAction<T>& action, const Value& value)
    {
        Send(action, action.value(T{value}));
    }

    // The answer; 0, false or an empty text when nobody answers.
    template <typename T, typename... More>
    T Ask(const ValueAction<T>& action, const Data<More>&... more)
    {
        T answer{};
        Send(action, action.value(answer), more...);
        return answer;
    }

    HINSTANCE instance = nullptr;
    std::uint32_t reserved = 0;
    HWND mainWindow = nullptr; // the parent of the plug-ins' windows

protected:
    ~OvraCoreBase() = default;
};

} // namespace ovra::v4
