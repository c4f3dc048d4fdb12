// Opens channels on a thread each, so that neither the interface nor the next track waits behind a slow one.
#pragma once

#include "Player/ChannelSlot.h"

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace ovra {

class ChannelOpener
{
public:
    std::shared_ptr<ChannelSlot> Open(const std::wstring& path, std::uint32_t sampleFlags);

    // Called on the opening thread each time that an opening has ended, whether or not it succeeded.
    void CallWhenOpened(std::function<void()> callback) { m_onOpened = std::move(callback); }

    // Waits for every worker, as the destructor does. Freeing their records first makes that prompt.
    void Join() { m_workers.clear(); }

private:
    std::function<void()> m_onOpened;
    std::vector<std::future<void>> m_workers; // destroying one joins its thread
};

} // namespace ovra
