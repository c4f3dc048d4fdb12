// One library of the plug-in folder: what it says about itself, and its component while it is loaded.
#pragma once

#include "Base/Handles.h"
#include "Framework/Messages/PluginInterface.h"

#include <atomic>
#include <string>

namespace ovra {

// It outlasts the component, so that a disabled plug-in can still be listed.
struct PluginIdentity
{
    std::wstring identifier = L"unknown";
    std::wstring displayName = L"unknown";
    std::wstring description = L"(Unknown)";
    std::wstring homePage;
    int version = 0;
    bool hasOptions = false;
    bool hasAbout = false;
};

// Only the three operations that the router uses may be called from a thread other than the one that made the record.
class PluginRecord
{
public:
    explicit PluginRecord(std::wstring path) : m_path(std::move(path)) {}
    PluginRecord(const PluginRecord&) = delete;
    PluginRecord& operator=(const PluginRecord&) = delete;
    ~PluginRecord() { Unload(); }

    const std::wstring& GetPath() const { return m_path; }
    const PluginIdentity& GetIdentity() const { return m_identity; }
    bool IsLoaded() const { return m_component != nullptr; }

    // The library is no plug-in of this version. Its identity gives the reason.
    bool HasFailed() const { return m_failed; }

    // The interface thread is waiting somewhere inside the plug-in, in a dialog say, and has yet to return through it.
    bool IsBusy() const;

    // Loads the library, creates the component and reads its identity. False when there is no component afterwards.
    bool Load(OvraCoreBase& core);
    void Start();
    void Unload();

    // For the router.
    Identifier GetTarget() const { return m_target; }
    Identifier GetType() const { return m_type; }
    void Deliver(ComponentMessage& message);

private:
    void ReadIdentity(const Component& component);
    void Fail(int reportedVersion);

    const std::wstring m_path;
    const DWORD m_interfaceThread = GetCurrentThreadId();
    PluginIdentity m_identity;
    bool m_failed = false;
    UniqueModule m_module;
    decltype(&OvraPluginDestroy) m_destroy = nullptr;

    std::atomic<Identifier> m_target;
    std::atomic<Identifier> m_type;
    std::atomic<Component*> m_component = nullptr;
    std::atomic<int> m_workersInside = 0;      // the component is not destroyed while a worker thread runs its handler
    std::atomic<int> m_deliveriesUnderWay = 0; // on the interface thread
};

} // namespace ovra
