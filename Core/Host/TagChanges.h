// Writes and emptyings of files' tags that have not answered when the window that began them goes. The player has let
// such a file go for the change, so the change is not dropped with the window: the core keeps it, and ends it as the
// window would have once the file answers, however late.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Player/TagClient.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ovra {

// Gives the file back to the player and tells everybody of its new tags, the core first, since the plug-ins ask it for
// them; a failure is told to the user, over `owner`.
void EndTagChange(const HostClient& host, const std::wstring& file, TagChange::State state, HWND owner);

// Of the interface thread.
class TagChanges
{
public:
    void Keep(std::wstring file, std::shared_ptr<TagChange> change);

    // Ends each change that has answered. Cheap while none has, so the heartbeat asks.
    void EndAnswered(const HostClient& host);

    // At the program's end: waits for the changes, all together, until kGraceForWrites before the deadline, and ends
    // those that answer. Those that have not begun by then are not made at all; those whose writing has begun are
    // waited for until the deadline itself, which nothing passes. The user is told of the files that were not written.
    static constexpr std::chrono::milliseconds kGraceForWrites{1000};
    void EndAll(const HostClient& host, std::chrono::steady_clock::time_point deadline);

    bool IsEmpty() const { return m_out.empty(); }
    // Whether a change of the file is out, so that what is known of its tags may be about to change.
    bool IsOut(std::wstring_view file) const;

private:
    struct Out
    {
        std::wstring file;
        std::shared_ptr<TagChange> change;
    };
    std::vector<Out> m_out;
};

} // namespace ovra
