// The decoder add-ons that have been loaded.
#pragma once

#include "Audio/AddOns/AddOn.h"
#include "Base/Handles.h"

#include <mutex>
#include <vector>

namespace ovra::audio {

class AddOnList
{
public:
    // Answers `fresh` for a new add-on, the handle that it has for a known one, and 0 on failure.
    AudioHandle Load(const wchar_t* path, AudioHandle fresh);

    const AddOn* Find(AudioHandle handle);
    std::vector<const AddOn*> All();

private:
    struct Entry
    {
        AudioHandle handle;
        const AddOn* addOn;
        UniqueModule library;
    };

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace ovra::audio
