/*
 * Keeps the loaded add-ons in the order of loading, each with its handle and its library, behind
 * one mutex.
 */
#include "Audio/AddOns/AddOnList.h"

#include "Base/Path.h"

#include <algorithm>

namespace ovra::audio {

AudioHandle AddOnList::Load(const wchar_t* path, AudioHandle fresh)
{
    // A bare or relative name would be searched for in the working directory, among other places.
    if (!IsRootedPath(path))
        return 0;
    // Freed again on each return that does not store it. For an add-on already listed this only
    // drops the extra reference, and the entry's own keeps the DLL loaded.
    UniqueModule library{LoadLibraryW(path)};
    GetAddOnFunction* getAddOn = FindExport<GetAddOnFunction>(library.get(), kGetAddOnName);
    const AddOn* addOn = getAddOn ? getAddOn() : nullptr;
    if (!addOn || addOn->version != kAddOnVersion)
        return 0;

    // Locked only now, so that a slow DLL does not hold up Find and All.
    const std::lock_guard lock{m_mutex};
    if (const auto known = std::ranges::find(m_entries, addOn, &Entry::addOn); known != m_entries.end())
        return known->handle;
    m_entries.push_back({fresh, addOn, std::move(library)});
    return fresh;
}

const AddOn* AddOnList::Find(AudioHandle handle)
{
    const std::lock_guard lock{m_mutex};
    const auto entry = std::ranges::find(m_entries, handle, &Entry::handle);
    return entry != m_entries.end() ? entry->addOn : nullptr;
}

std::vector<const AddOn*> AddOnList::All()
{
    const std::lock_guard lock{m_mutex};
    std::vector<const AddOn*> addOns;
    for (const Entry& entry : m_entries)
        addOns.push_back(entry.addOn);
    return addOns;
}

} // namespace ovra::audio
