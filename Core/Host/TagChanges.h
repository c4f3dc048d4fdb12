// Writes and emptyings of files' tags that have not answered when the window that began them goes. The player has let
// such a file go for the change, so the change is not dropped with the window: the core keeps it, and ends it as the
// window would have once the file answers, however late.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Player/TagClient.h"

#include <memory>
#include <string>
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

    bool IsEmpty() const { return m_out.empty(); }

private:
    struct Out
    {
        std::wstring file;
        std::shared_ptr<TagChange> change;
    };
    std::vector<Out> m_out;
};

} // namespace ovra
