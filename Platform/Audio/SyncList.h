// The callbacks that wait for one channel's events.
#pragma once

#include "Audio/OvraAudio.h"
#include "Base/RecursiveMutex.h"

#include <mutex>
#include <vector>

namespace ovra::audio {

class SyncList
{
public:
    struct Sync
    {
        AudioHandle handle;
        AudioHandle channel;
        AudioSync type;
        std::int64_t frame; // 0 unless it waits for a position
        AudioSyncProc callback;
        void* user;
    };

    void Add(const Sync& sync);

    // These wait for a callback that is running on another thread.
    bool Remove(AudioHandle handle);
    void Clear();

    // Runs the callbacks of a type whose frame is in the range, ends included, in the order of their frames.
    void Fire(AudioSync type, std::int64_t first = 0, std::int64_t last = 0);

private:
    bool Contains(AudioHandle handle);

    RecursiveMutex m_firing; // held across callbacks, which is what a removal waits for

    std::mutex m_mutex;
    std::vector<Sync> m_syncs; // in the order of their frames
};

} // namespace ovra::audio
