#include "Framework/Windows/MediaKeys.h"

#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"

#include <algorithm>

namespace ovra {
namespace {

struct MediaKey
{
    int command;
    Action action;
};

constexpr MediaKey kMediaKeys[] = {
    {APPCOMMAND_MEDIA_NEXTTRACK, msg::kNext},
    {APPCOMMAND_MEDIA_PREVIOUSTRACK, msg::kPrev},
    {APPCOMMAND_MEDIA_STOP, msg::kStop},
    {APPCOMMAND_MEDIA_PLAY_PAUSE, msg::kPlayPauseToggle},
    {APPCOMMAND_MEDIA_PLAY, msg::kPlay},
    {APPCOMMAND_MEDIA_PAUSE, msg::kPause},
    {APPCOMMAND_MEDIA_FAST_FORWARD, msg::kProgressForward},
    {APPCOMMAND_MEDIA_REWIND, msg::kProgressRewind},
};

} // namespace

bool IsMediaCommand(int command)
{
    return std::ranges::count(kMediaKeys, command, &MediaKey::command) > 0;
}

bool SendMediaCommand(const HostClient& host, int command)
{
    const MediaKey* key = std::ranges::find(kMediaKeys, command, &MediaKey::command);
    if (key == std::end(kMediaKeys))
        return false;
    if (key->action == msg::kPlayPauseToggle)
        host.Tell(msg::kPlayPauseToggle, 0L);
    else
        host.Send(key->action);
    return true;
}

} // namespace ovra
