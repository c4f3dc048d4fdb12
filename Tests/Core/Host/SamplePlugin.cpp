/*
 * Implements a plug-in library that sends the host a report of each message it handles and of its
 * own destruction. The exported functions give the interface version, create the single component
 * and destroy it. Its file name is read at run time and selects the faulty variants, so one build
 * serves for all of them.
 */
#include "SamplePlugin.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PluginInterface.h"

#include <optional>

// Supplied by the linker; its address is the module handle of this library, so the path found is
// the library's and not the program's.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ovra::test::sample {
namespace {

std::wstring OwnName()
{
    return std::wstring{WithoutExtension(FileNameOf(ModulePath(reinterpret_cast<HMODULE>(&__ImageBase))))};
}

class SampleComponent final : public Component
{
public:
    using Component::Component;
    // The name is still valid here, since members are destroyed only after the destructor's body.
    ~SampleComponent() override { Report(kDestroyed); }

    const wchar_t* GetIdentifier() const override { return m_name.c_str(); }
    const wchar_t* GetDisplayName() const override { return m_name.c_str(); }
    Identifier GetComponentClass() const override { return destination::kComponentClass; }
    Identifier GetComponentType() const override { return component_type::kPlaylist; }
    const wchar_t* GetDescription() const override { return L"A sample"; }
    int GetVersion() const override { return 3; }
    const wchar_t* GetUrl() const override { return nullptr; }
    bool HasOptions() const override { return true; }
    bool HasAbout() const override { return false; }

    bool HandleMessage(ComponentMessage* message) override
    {
        Report(message->action);
        return true;
    }

private:
    void Report(Identifier event) { HostClient{GetCore()}.Send(kReport, kName(m_name), kEvent(event)); }

    std::wstring m_name = OwnName();
};

// The library owns the component: the pointer handed out is valid until OvraPluginDestroy, or
// until another creation replaces it.
std::optional<SampleComponent> g_component;

} // namespace
} // namespace ovra::test::sample

using namespace ovra::test::sample;

__declspec(dllexport) int OvraPluginGetInterfaceVersion()
{
    return OwnName() == L"old" ? 4 : ovra::kPluginInterfaceVersion;
}

__declspec(dllexport) ovra::Component* OvraPluginCreate(ovra::OvraCoreBase* core)
{
    return OwnName() == L"barren" ? nullptr : &g_component.emplace(OwnName() == L"hostless" ? nullptr : core);
}

__declspec(dllexport) void OvraPluginDestroy()
{
    g_component.reset();
}
