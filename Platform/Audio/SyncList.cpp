/*
 * Keeps the callbacks sorted by frame and runs copies of those that are due. Fire holds m_firing
 * throughout but m_mutex only to read the list, so a callback can add or remove syncs without a
 * deadlock. Where both are needed m_firing is taken first.
 */
#include "Audio/SyncList.h"

#include <algorithm>

namespace ovra::audio {

void SyncList::Add(const Sync& sync)
{
    const std::lock_guard lock{m_mutex};
    // After those of the same frame, so equal frames fire in the order they were added.
    m_syncs.insert(std::ranges::upper_bound(m_syncs, sync.frame, {}, &Sync::frame), sync);
}

bool SyncList::Remove(AudioHandle handle)
{
    const std::lock_guard idle{m_firing};
    const std::lock_guard lock{m_mutex};
    return std::erase_if(m_syncs, [&](const Sync& sync) { return sync.handle == handle; }) > 0;
}

void SyncList::Clear()
{
    const std::lock_guard idle{m_firing};
    const std::lock_guard lock{m_mutex};
    m_syncs.clear();
}

void SyncList::Fire(AudioSync type, std::int64_t first, std::int64_t last)
{
    const std::lock_guard firing{m_firing};
    std::vector<Sync> due;
    {
        const std::lock_guard lock{m_mutex};
        std::ranges::copy_if(m_syncs, std::back_inserter(due), [&](const Sync& sync) {
            return sync.type == type && sync.frame >= first && sync.frame <= last;
        });
    }
    for (const Sync& sync : due)
    {
        if (Contains(sync.handle)) // an earlier callback may have removed it
            sync.callback(sync.handle, sync.channel, 0, sync.user);
    }
}

bool SyncList::Contains(AudioHandle handle)
{
    const std::lock_guard lock{m_mutex};
    return std::ranges::count(m_syncs, handle, &Sync::handle) > 0;
}

} // namespace ovra::audio
