#include "Host/PluginManager.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Host/Routing.h"

#include <algorithm>
#include <shellapi.h>

namespace ovra {
namespace {

// An identifier must not add a level to the dotted key.
std::wstring EnableKeyOf(std::wstring_view identifier)
{
    std::wstring name{identifier};
    for (wchar_t& unit : name)
    {
        if (unit == L'.')
            unit = L'_';
        else if (unit == L'\t' || unit == L'\r' || unit == L'\n')
            unit = L' ';
    }
    return L"Ovra.Core.Settings.Components." + name + L".Load";
}

} // namespace

void PluginManager::Dispatch(ComponentMessage& message) const
{
    if (MayReachComponents(message))
    {
        const std::shared_ptr<const Records> records = m_records.Get();
        for (const auto& record : *records)
        {
            if (ReachesComponent(message, record->GetTarget(), record->GetType()))
                record->Deliver(message);
        }
    }
    if (ReachesCore(message))
        m_core.HandleMessage(&message);
}

void PluginManager::Scan(const std::wstring& folder)
{
    for (const FolderEntry& entry : ListFolder(folder + L"*.dll"))
    {
        // The pattern also matches short names, which would bring in "old.dll_disabled".
        if (!entry.IsFolder() && HasExtension(entry.name, L".dll") && !IsListed(folder + entry.name))
            AddPlugin(folder + entry.name);
    }
    Prune();
    Sort();
    m_host.Send(msg::kForceClearWorkingSet);
}

void PluginManager::AddPlugin(std::wstring path)
{
    const auto record = std::make_shared<PluginRecord>(std::move(path));
    Records records = GetRecords();
    records.push_back(record);
    Publish(std::move(records));
    LoadPlugin(*record);
}

// Only a component can tell its identifier, so a disabled one is created too, and unloaded without being started.
void PluginManager::LoadPlugin(PluginRecord& record)
{
    if (record.IsLoaded() || !record.Load(m_core))
        return;
    if (IsPluginEnabled(record.GetIdentity().identifier))
        record.Start();
    else
        record.Unload();
}

void PluginManager::RemovePlugin(PluginRecord& record)
{
    if (record.IsBusy())
        return;
    record.Unload();
    Records records = GetRecords();
    std::erase_if(records, [&](const auto& listed) { return listed.get() == &record; });
    Publish(std::move(records));
}

void PluginManager::UnloadAll()
{
    for (const auto& record : GetRecords())
        record->Unload();
    Publish({});
}

void PluginManager::UnloadPostponed()
{
    if (!std::exchange(m_unloadPostponed, false))
        return;
    for (const auto& record : GetRecords())
    {
        if (!IsPluginEnabled(record->GetIdentity().identifier))
            record->Unload();
    }
}

void PluginManager::Prune()
{
    for (const auto& record : GetRecords())
    {
        if (!FileExists(record->GetPath()))
            RemovePlugin(*record);
    }
}

void PluginManager::Sort()
{
    Records records = GetRecords();
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return NaturalCompare(a->GetIdentity().displayName, b->GetIdentity().displayName) < 0;
    });
    Publish(std::move(records));
}

bool PluginManager::IsPluginEnabled(std::wstring_view identifier) const
{
    return !EqualsNoCase(m_host.GetSetting(EnableKeyOf(identifier)), L"false");
}

void PluginManager::SetPluginEnabled(std::wstring_view identifier, bool enable)
{
    m_host.SetSetting(EnableKeyOf(identifier), BoolText(enable));
    PluginRecord* record = FindRecord(identifier);
    if (!record)
        return;
    if (enable)
        LoadPlugin(*record);
    else if (record->IsBusy())
        m_unloadPostponed = true;
    else
        record->Unload();
    m_host.Send(msg::kForceClearWorkingSet);
}

UniqueIcon PluginManager::GetPluginIcon(std::wstring_view identifier) const
{
    UniqueIcon icon;
    if (const PluginRecord* record = FindRecord(identifier))
        ExtractIconExW(record->GetPath().c_str(), 0, icon.put(), nullptr, 1);
    return icon;
}

bool PluginManager::IsListed(std::wstring_view path) const
{
    return std::ranges::any_of(GetRecords(), [&](const auto& record) { return IsSamePath(record->GetPath(), path); });
}

PluginRecord* PluginManager::FindRecord(std::wstring_view identifier) const
{
    for (const auto& record : GetRecords())
    {
        if (record->GetIdentity().identifier == identifier)
            return record.get();
    }
    return nullptr;
}

void PluginManager::Publish(Records records)
{
    m_records.Set(std::make_shared<const Records>(std::move(records)));
}

} // namespace ovra
