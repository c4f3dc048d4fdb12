// The host object as plug-ins see it. The order of the virtual operations and of the fields is part of the plug-in
// interface.
#pragma once

#include "Base/Win32.h"
#include "Framework/Messages/ComponentMessage.h"

#include <atomic>
#include <cstdint>

namespace ovra {

class OvraCoreBase
{
public:
    virtual ~OvraCoreBase() = default;

    // Routes a message and returns when every receiver has run, on the calling thread.
    virtual bool SendMessage(ComponentMessage* message) = 0;

    // The core's own handling of a message that was routed to it.
    virtual bool HandleMessage(ComponentMessage* message) = 0;

    virtual void SetInstance(HINSTANCE instance) { m_instance = instance; }
    virtual void SetReserved(std::uint32_t word) { m_reserved = word; }
    virtual void SetMainWindow(HWND window) { m_mainWindow = window; }
    virtual HINSTANCE GetInstance() const { return m_instance; }
    virtual std::uint32_t GetReserved() const { return m_reserved; }

    // The hidden application window: the owner of message boxes and the default parent of dialogs.
    virtual HWND GetMainWindow() const { return m_mainWindow; }

protected:
    HINSTANCE m_instance = nullptr;
    std::uint32_t m_reserved = 0;
    HWND m_mainWindow = nullptr;
    std::atomic<bool> m_exiting = false;
};

} // namespace ovra
