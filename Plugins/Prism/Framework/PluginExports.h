// Defines a version-4 plug-in's three exports for its component class. Use it once, outside any namespace. As in
// version 7, a constructor that throws makes no component; nothing else here can throw.
#pragma once

#include "Base/ExportGuard.h"
#include "Prism/Framework/BaseComponent.h"

#define OVRA_V4_PLUGIN(ComponentClass)                                                                                 \
    static std::unique_ptr<ComponentClass> g_component;                                                                \
                                                                                                                       \
    extern "C" __declspec(dllexport) int OvraPluginGetInterfaceVersion()                                               \
    {                                                                                                                  \
        return ovra::v4::kInterfaceVersion;                                                                            \
    }                                                                                                                  \
                                                                                                                       \
    extern "C" __declspec(dllexport) ovra::v4::BaseComponent* OvraPluginCreate(ovra::v4::OvraCoreBase* host)           \
    {                                                                                                                  \
        return ovra::CatchAll(nullptr, [host]() -> ovra::v4::BaseComponent* {                                          \
            return (g_component = std::make_unique<ComponentClass>(*host)).get();                                      \
        });                                                                                                            \
    }                                                                                                                  \
                                                                                                                       \
    extern "C" __declspec(dllexport) void OvraPluginDestroy()                                                          \
    {                                                                                                                  \
        g_component.reset();                                                                                           \
    }
