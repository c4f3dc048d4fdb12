#include "Host/PluginRecord.h"

#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"

namespace ovra {
namespace {

// A damaged library is listed as such; Windows is not to put up a box of its own.
UniqueModule LoadQuietly(const std::wstring& path)
{
    DWORD errorMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &errorMode);
    UniqueModule module{LoadLibraryW(path.c_str())};
    SetThreadErrorMode(errorMode, nullptr);
    return module;
}

// A modal dialog disables its owner. The module's window may be that owner, or the dialog itself.
bool ShowsModalDialog(HMODULE module)
{
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, nullptr, nullptr));)
    {
        const bool own = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
                         GetWindowLongPtrW(window, GWLP_HINSTANCE) == reinterpret_cast<LONG_PTR>(module);
        const HWND owner = GetWindow(window, GW_OWNER);
        if (own && (!IsWindowEnabled(window) || (owner && !IsWindowEnabled(owner))))
            return true;
    }
    return false;
}

std::wstring TextOrEmpty(const wchar_t* text)
{
    return text ? text : L"";
}

} // namespace

bool PluginRecord::Load(OvraCoreBase& core)
{
    UniqueModule module = LoadQuietly(m_path);
    if (!module)
        return false;

    const auto getVersion =
        FindExport<decltype(OvraPluginGetInterfaceVersion)>(module.get(), "OvraPluginGetInterfaceVersion");
    const auto create = FindExport<decltype(OvraPluginCreate)>(module.get(), "OvraPluginCreate");
    const auto destroy = FindExport<decltype(OvraPluginDestroy)>(module.get(), "OvraPluginDestroy");

    const int version = getVersion && create && destroy ? getVersion() : 0;
    Component* component = version == kPluginInterfaceVersion ? create(&core) : nullptr;
    if (!component || !component->GetCore())
    {
        Fail(version);
        return false;
    }

    ReadIdentity(*component);
    m_failed = false;
    m_module = std::move(module);
    m_destroy = destroy;
    m_component = component;
    return true;
}

void PluginRecord::ReadIdentity(const Component& component)
{
    m_identity.description = TextOrEmpty(component.GetDescription());
    m_identity.identifier = TextOrEmpty(component.GetIdentifier());
    m_identity.displayName = TextOrEmpty(component.GetDisplayName());
    m_type = component.GetComponentType();
    m_identity.version = component.GetVersion();
    m_identity.homePage = TextOrEmpty(component.GetUrl());
    m_identity.hasOptions = component.HasOptions();
    m_identity.hasAbout = component.HasAbout();
    m_target = Identifier{m_identity.identifier};
}

void PluginRecord::Fail(int reportedVersion)
{
    m_failed = true;
    m_identity = {.identifier = L"invalid",
                  .displayName = L"Invalid Plugin: " + std::wstring{FileNameOf(m_path)},
                  .description = L"Unable to load: "};
    if (reportedVersion != 0 && reportedVersion != kPluginInterfaceVersion)
    {
        m_identity.description += FormatString(L"Old plugin version (%d instead of %d). Please update plugin.",
                                               reportedVersion, kPluginInterfaceVersion);
    }
}

void PluginRecord::Start()
{
    HINSTANCE instance = m_module.get();
    ComponentMessage setInstance{kDirect, msg::kSetInstance, msg::kSetInstance.value(instance)};
    Deliver(setInstance);
    ComponentMessage init{kDirect, msg::kInit};
    Deliver(init);
}

bool PluginRecord::IsBusy() const
{
    return IsLoaded() && (m_deliveriesUnderWay > 0 || ShowsModalDialog(m_module.get()));
}

void PluginRecord::Unload()
{
    if (!IsLoaded())
        return;

    ComponentMessage kill{kDirect, msg::kKill};
    Deliver(kill);

    m_component = nullptr;
    while (m_workersInside > 0)
        Sleep(1);
    m_destroy();
    m_module.reset();
}

void PluginRecord::Deliver(ComponentMessage& message)
{
    // Counted before the component is looked at: either Unload sees the worker, or the worker sees no component.
    std::atomic<int>& inside = GetCurrentThreadId() == m_interfaceThread ? m_deliveriesUnderWay : m_workersInside;
    ++inside;
    if (Component* component = m_component)
        component->HandleMessage(&message);
    --inside;
}

} // namespace ovra
