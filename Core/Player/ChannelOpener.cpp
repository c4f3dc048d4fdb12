#include "Player/ChannelOpener.h"

#include <chrono>

namespace ovra {

std::shared_ptr<ChannelSlot> ChannelOpener::Open(const std::wstring& path, std::uint32_t sampleFlags)
{
    std::erase_if(m_workers, [](const std::future<void>& worker) {
        return worker.wait_for(std::chrono::seconds::zero()) == std::future_status::ready;
    });

    auto slot = std::make_shared<ChannelSlot>(path);
    m_workers.push_back(std::async(std::launch::async, [slot, sampleFlags, opened = m_onOpened] {
        slot->Open(sampleFlags);
        if (opened)
            opened();
    }));
    return slot;
}

} // namespace ovra
