// Asks the core and the playlist for everything that a skin can show, and tells the skin.
#pragma once

#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"
#include "SkinVocabulary/PrismGUISystem.h"

namespace ovra {

struct NowPlaying
{
    std::wstring fileName; // empty while the player has no file
    PlayMode mode = PlayMode::Stopped;
    TrackInfo track;
};

class PlayerFeed
{
public:
    explicit PlayerFeed(const HostClient& host) : m_host(host) {}

    NowPlaying Update(PrismGUISystem& skin) const;

private:
    TrackInfo PollTrack(PathText& fileName) const;
    IndicatorStates PollPlayerState(PlayMode mode) const;

    HostClient m_host;
};

} // namespace ovra
