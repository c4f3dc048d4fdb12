// What the host knows of a plug-in: its three exports and the first operations of its component. The order of the
// virtual operations and the place of the host pointer are part of the interface.
#pragma once

#include "Framework/Messages/OvraCoreBase.h"

namespace ovra {

inline constexpr int kPluginInterfaceVersion = 7;

class Component
{
public:
    explicit Component(OvraCoreBase* core) : m_core(core) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const wchar_t* GetIdentifier() const = 0;
    virtual const wchar_t* GetDisplayName() const = 0;
    virtual Identifier GetComponentClass() const = 0;
    virtual Identifier GetComponentType() const = 0;
    virtual const wchar_t* GetDescription() const = 0;
    virtual int GetVersion() const = 0;
    virtual const wchar_t* GetUrl() const = 0;
    virtual bool HasOptions() const = 0;
    virtual bool HasAbout() const = 0;
    virtual bool HandleMessage(ComponentMessage* message) = 0;

    // The host refuses a component that has none.
    OvraCoreBase* GetCore() const { return m_core; }

private:
    OvraCoreBase* m_core;
};

} // namespace ovra

// The exports, which the host looks up by name. A library holds one component at a time and deletes it itself.
extern "C"
{
    int OvraPluginGetInterfaceVersion();
    ovra::Component* OvraPluginCreate(ovra::OvraCoreBase* core);
    void OvraPluginDestroy();
}
