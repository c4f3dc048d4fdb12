// The plug-in host and the message router: one record for each library of the plug-in folder, sorted by display name,
// which is also the order in which a broadcast reaches them.
//
// Dispatch may be called from any thread, and from inside a delivery. The rest belongs to the interface thread.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Host/PluginRecord.h"
#include "Player/Guarded.h"

#include <memory>
#include <vector>

namespace ovra {

class PluginManager
{
public:
    using Records = std::vector<std::shared_ptr<PluginRecord>>;

    explicit PluginManager(OvraCoreBase& core) : m_core(core), m_host(&core) {}

    // Delivers to each matching component once, and last to the core.
    void Dispatch(ComponentMessage& message) const;

    Records GetRecords() const { return *m_records.Get(); }

    // Loads the folder's libraries that are not listed yet, and drops the records whose file has gone.
    void Scan(const std::wstring& folder);
    void RemovePlugin(PluginRecord& record); // a busy one stays

    // These are for the outermost loop, where no plug-in is busy. The second unloads those that were when disabled.
    void UnloadAll();
    void UnloadPostponed();

    // A plug-in is enabled until the user says otherwise. Its record stays listed either way.
    bool IsPluginEnabled(std::wstring_view identifier) const;
    void SetPluginEnabled(std::wstring_view identifier, bool enable);

    // The library's first large icon, when it has one.
    UniqueIcon GetPluginIcon(std::wstring_view identifier) const;

private:
    void AddPlugin(std::wstring path);
    void LoadPlugin(PluginRecord& record);
    void Prune();
    void Sort();
    bool IsListed(std::wstring_view path) const;
    PluginRecord* FindRecord(std::wstring_view identifier) const;
    void Publish(Records records);

    OvraCoreBase& m_core;
    HostClient m_host;
    bool m_unloadPostponed = false;

    // The list is replaced, never changed, so a delivery walks the one it started with and holds no lock meanwhile.
    Guarded<std::shared_ptr<const Records>> m_records{std::make_shared<const Records>()};
};

} // namespace ovra
