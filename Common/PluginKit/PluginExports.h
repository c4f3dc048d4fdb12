// Defines a plug-in's three exports for its component class, which is constructed from the host pointer. Use it once,
// outside any namespace:
//
//     OVRA_PLUGIN(ovra::BasicLibrary)
//
// A constructor that throws makes no component, and the host lists the plug-in as invalid. Nothing else here can
// throw: the version is a constant, and destructors do not throw.
#pragma once

#include "Base/ExportGuard.h"
#include "Framework/Messages/PluginInterface.h"

#include <memory>

#define OVRA_PLUGIN(ComponentClass)                                                                                    \
    static std::unique_ptr<ovra::Component> g_component;                                                               \
                                                                                                                       \
    __declspec(dllexport) int OvraPluginGetInterfaceVersion()                                                          \
    {                                                                                                                  \
        return ovra::kPluginInterfaceVersion;                                                                          \
    }                                                                                                                  \
                                                                                                                       \
    __declspec(dllexport) ovra::Component* OvraPluginCreate(ovra::OvraCoreBase* core)                                  \
    {                                                                                                                  \
        return ovra::CatchAll(nullptr, [core]() -> ovra::Component* {                                                  \
            g_component = std::make_unique<ComponentClass>(core);                                                      \
            return g_component.get();                                                                                  \
        });                                                                                                            \
    }                                                                                                                  \
                                                                                                                       \
    __declspec(dllexport) void OvraPluginDestroy()                                                                     \
    {                                                                                                                  \
        g_component.reset();                                                                                           \
    }
