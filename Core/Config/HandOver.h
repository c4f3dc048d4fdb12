// What the running instance does with the arguments of a start, its own or a later one's: music goes to the playlist,
// a skin to the interface, a plug-in package to the core.
#pragma once

#include "Base/BoundedCall.h"
#include "Framework/Messages/HostClient.h"
#include "Host/CommandLine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ovra {

class HandOver
{
public:
    HandOver(OvraCoreBase& core, std::function<void()> uninstall) : m_host(&core), m_uninstall(std::move(uninstall)) {}

    // The first file replaces the playlist and the others join it. Explorer starts one process for each selected file,
    // so a batch that arrives within a second of the one before only adds.
    void Handle(const Arguments& batch, std::uint64_t nowMs);

    // Hands on the packages whose reading has answered.
    void TakeReadPackages();
    bool IsReadingPackages() const { return !m_packages.empty(); }

private:
    // A skin or plug-in package is read on a worker first, as its disk may be asleep, and handed on once it answers.
    struct Package
    {
        std::wstring path;
        std::optional<BoundedCall<bool>> read; // none while too many reads are out: it is asked again
    };

    // These arguments are the last of their batch.
    bool HandleFinalArgument(const std::wstring& argument);
    void HandOn(const std::wstring& package) const;

    HostClient m_host;
    std::function<void()> m_uninstall;
    std::optional<std::uint64_t> m_lastBatchMs;
    std::vector<Package> m_packages;
};

} // namespace ovra
