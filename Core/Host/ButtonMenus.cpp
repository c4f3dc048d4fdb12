#include "Host/ButtonMenus.h"

#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Host/PopupMenu.h"
#include "Resources/ResourceIds.h"

namespace ovra {
namespace {

struct RepeatItem
{
    unsigned command;
    int mode;
};

constexpr RepeatItem kRepeatItems[] = {
    {IDM_REPEAT_PLAYLIST, msg::Repeat::kAll},
    {IDM_REPEAT_TRACK, msg::Repeat::kTrack},
    {IDM_REPEAT_OFF, msg::Repeat::kOff},
};

} // namespace

void ShowStopMenu(OvraCoreBase& core, HWND owner, POINT position)
{
    const HostClient host{&core};
    PopupMenu menu{core.GetInstance(), IDR_STOP_MENU};
    menu.CheckItem(IDM_STOP_AFTER_CURRENT, host.Ask(msg::kGetStopAfterCurrent));

    switch (menu.Track(owner, position))
    {
    case IDM_STOP:
        host.Send(msg::kStop);
        break;
    case IDM_STOP_AFTER_CURRENT:
        host.Send(msg::kStopAfterCurrentToggle);
        break;
    case IDM_STOP_WITH_FADEOUT:
        // The track may end before the fade does.
        host.Tell(msg::kSetStopAfterCurrent, true);
        host.Send(msg::kFadeOutAndStop);
        break;
    }
}

void ShowRepeatMenu(OvraCoreBase& core, HWND owner, POINT position)
{
    const HostClient host{&core};
    PopupMenu menu{core.GetInstance(), IDR_REPEAT_MENU};
    const int mode = host.Ask(msg::Repeat::kGet, msg::Repeat::kOff);
    for (const RepeatItem& item : kRepeatItems)
        menu.CheckItem(item.command, item.mode == mode);

    const unsigned choice = menu.Track(owner, position);
    for (const RepeatItem& item : kRepeatItems)
    {
        if (item.command == choice)
            host.Tell(msg::Repeat::kSet, item.mode);
    }
}

} // namespace ovra
