#include "PluginKit/Skinned/PlayerFeed.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"

namespace ovra {
namespace {

template <typename T, typename... More>
T AskTag(const HostClient& host, const ValueAction<T>& tag, PathText& fileName, More... more)
{
    T value{};
    host.Send(tag, msg::Tags::kFileName(fileName), tag.value(value), more...);
    return value;
}

} // namespace

const NowPlaying& PlayerFeed::Update(PrismGUISystem& skin)
{
    m_nowPlaying.mode = m_host.Ask(msg::kGetPlayMode, PlayMode::Stopped);
    PollTrack();
    skin.SetTrackInfo(m_nowPlaying.track);
    skin.SetFrequency(m_host.Ask(msg::kGetFrequency));
    skin.SetBitrate(m_host.Ask(msg::kGetBitrate));
    skin.SetIndicatorStates(PollPlayerState());
    return m_nowPlaying;
}

// A skin looks at the tags only when the display text changes, so only then are they asked for.
void PlayerFeed::PollTrack()
{
    PathText fileName = m_host.Ask(msg::kGetLoadedFileName);
    const LongText displayText =
        fileName.IsEmpty() ? m_host.Ask(msg::kGetTrack)
                           : AskTag(m_host, msg::Tags::kGetUserString, fileName, msg::Tags::kUseStreamTitle(true));
    if (fileName.Equals(m_nowPlaying.fileName) && displayText.Equals(m_nowPlaying.track.displayText))
        return;

    m_nowPlaying.fileName = fileName.View();
    m_nowPlaying.track = fileName.IsEmpty() ? TrackInfo{} : AskTags(fileName);
    m_nowPlaying.track.displayText = displayText.View();
}

TrackInfo PlayerFeed::AskTags(PathText& fileName) const
{
    TrackInfo track;
    track.title = AskTag(m_host, msg::Tags::kGetTitle, fileName).View();
    track.artist = AskTag(m_host, msg::Tags::kGetArtist, fileName).View();
    track.album = AskTag(m_host, msg::Tags::kGetAlbum, fileName).View();
    track.year = std::to_wstring(AskTag(m_host, msg::Tags::kGetYear, fileName));
    track.genre = AskTag(m_host, msg::Tags::kGetGenre, fileName).View();
    track.comment = AskTag(m_host, msg::Tags::kGetComment, fileName).View();
    track.number = std::to_wstring(AskTag(m_host, msg::Tags::kGetNumber, fileName));
    return track;
}

IndicatorStates PlayerFeed::PollPlayerState() const
{
    IndicatorStates states;
    states.stopped = m_nowPlaying.mode == PlayMode::Stopped;
    states.playing = m_nowPlaying.mode == PlayMode::Playing;
    states.paused = m_nowPlaying.mode == PlayMode::Paused;

    states.random = m_host.Ask(msg::kGetRandom);
    const int repeat = m_host.Ask(msg::Repeat::kGet, msg::Repeat::kOff);
    states.repeatAll = repeat == msg::Repeat::kAll;
    states.repeatTrack = repeat == msg::Repeat::kTrack;
    states.repeatOff = repeat == msg::Repeat::kOff;

    states.crossfade = m_host.Ask(msg::kGetCrossfade);
    states.stereo = m_host.Ask(msg::kGetStereo);
    states.mono = m_host.Ask(msg::kGetMono);
    states.mute = m_host.Ask(msg::kGetMute);
    states.webStream = m_host.Ask(msg::kGetWebStream);
    states.cdTrack = m_host.Ask(msg::kGetCdStream);
    states.localFile = !states.webStream && !states.cdTrack;

    states.compressor = true;
    m_host.Send(msg::Equalizer::kGet, msg::Equalizer::kEnabled(states.equalizer),
                msg::Equalizer::kCompressor(states.compressor));
    return states;
}

} // namespace ovra
