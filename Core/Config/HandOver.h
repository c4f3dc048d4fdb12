// What the running instance does with the arguments of a start, its own or a later one's: music goes to the playlist,
// a skin to the interface, a plug-in package to the core.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Host/CommandLine.h"

#include <cstdint>
#include <functional>

namespace ovra {

class HandOver
{
public:
    HandOver(OvraCoreBase& core, std::function<void()> uninstall) : m_host(&core), m_uninstall(std::move(uninstall)) {}

    // The first file replaces the playlist and the others join it. Explorer starts one process for each selected file,
    // so a batch that arrives within a second of the one before only adds.
    void Handle(const Arguments& batch, std::uint64_t nowMs);

private:
    // These arguments are the last of their batch.
    bool HandleFinalArgument(const std::wstring& argument) const;

    HostClient m_host;
    std::function<void()> m_uninstall;
    std::optional<std::uint64_t> m_lastBatchMs;
};

} // namespace ovra
