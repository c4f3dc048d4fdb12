// Opens channels on a thread each, so that neither the interface nor the next track waits behind a slow one.
#pragma once

#include "Player/ChannelSlot.h"

#include <future>
#include <memory>
#include <vector>

namespace ovra {

class ChannelOpener
{
public:
    std::shared_ptr<ChannelSlot> Open(const std::wstring& path, std::uint32_t sampleFlags);

    // Waits for every worker, as the destructor does. Freeing their records first makes that prompt.
    void Join() { m_workers.clear(); }

private:
    std::vector<std::future<void>> m_workers; // destroying one joins its thread
};

} // namespace ovra
