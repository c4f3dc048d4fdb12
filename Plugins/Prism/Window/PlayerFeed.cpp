/*
 * Polls the host with one question for each value and hands the answers to the skin. Nothing is
 * kept between calls, so each call asks for everything anew. Tags and indicators are gathered into
 * a structure each and reach the skin whole.
 */
#include "Prism/Window/PlayerFeed.h"

#include "Prism/MessageText.h"
#include "Prism/PlayerWords.h"

namespace ovra::v4 {
namespace {

TrackInfo AskTrack(OvraCoreBase& host)
{
    Text file = host.Ask(word::kGetLoadedFileName);
    TrackInfo track{.displayTitle = ToWide(host.Ask(word::kGetTrack))};
    // With no file loaded there is nothing to ask tags of, so the track carries the host's own
    // title text and no more.
    if (file.ToString().empty())
        return track;

    const auto ask = [&](const auto& tag) { return host.Ask(tag, word::kFileName(file)); };
    track.title = NarrowToWide(ask(word::kGetTitle));
    track.album = NarrowToWide(ask(word::kGetAlbum));
    track.artist = NarrowToWide(ask(word::kGetArtist));
    track.year = std::to_wstring(ask(word::kGetYear));
    track.number = std::to_wstring(ask(word::kGetNumber));
    track.genre = NarrowToWide(ask(word::kGetGenre));
    track.comment = NarrowToWide(ask(word::kGetComment));
    // Replaces the text asked for at the start: once a file is loaded the user string wins, even
    // an empty one.
    track.displayTitle = NarrowToWide(ask(word::kGetUserString));
    return track;
}

IndicatorStates AskIndicatorStates(OvraCoreBase& host)
{
    const PlayMode mode = host.Ask(word::kGetPlayMode);
    IndicatorStates states{.stopped = mode == PlayMode::Stopped,
                           .playing = mode == PlayMode::Playing,
                           .paused = mode == PlayMode::Paused,
                           .random = host.Ask(word::kGetRandom),
                           .repeat = host.Ask(word::kGetRepeat),
                           .stereo = host.Ask(word::kGetStereo),
                           .mono = host.Ask(word::kGetMono),
                           .mute = host.Ask(word::kGetMute),
                           .webStream = host.Ask(word::kGetWebStream),
                           .cd = host.Ask(word::kGetCdStream),
                           .equalizer = host.Ask(word::kGetEqualizerEnabled)};
    // Derived rather than asked: it is on whenever the host reports neither a web stream nor a CD,
    // whatever the play mode.
    states.localFile = !states.webStream && !states.cd;
    return states;
}

} // namespace

void FeedPlayerState(OvraCoreBase& host, PrismFunctions& skin)
{
    skin.SetTimeText(ToWide(host.Ask(word::kGetTimeString)));
    skin.SetTrackInfo(AskTrack(host));
    skin.SetFrequency(host.Ask(word::kGetFrequency));
    skin.SetBitrate(host.Ask(word::kGetBitrate));
    skin.SetIndicatorStates(AskIndicatorStates(host));
}

} // namespace ovra::v4
