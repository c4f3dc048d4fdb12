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

    const NowPlaying& Update(PrismGUISystem& skin);

private:
    void PollTrack();
    TrackInfo AskTags(PathText& fileName) const;
    IndicatorStates PollPlayerState() const;

    HostClient m_host;
    NowPlaying m_nowPlaying;
};

} // namespace ovra
