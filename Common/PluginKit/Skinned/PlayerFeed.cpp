/*
 * Polls the host afresh on each update and hands the answers to the skin: the track's texts, the
 * two rates, then the indicators. The file name is asked for once and passed on to every tag
 * query, so the tags of one update belong to the same file. The play mode is likewise asked for
 * once and serves both the result and the indicators, so the two cannot disagree.
 */
#include "PluginKit/Skinned/PlayerFeed.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"

namespace ovra {
namespace {

// The answer comes back through `value`, which starts value-initialised: a message that writes
// nothing into it yields zero for a number.
template <typename T, typename... More>
T AskTag(const HostClient& host, const ValueAction<T>& tag, PathText& fileName, More... more)
{
    T value{};
    host.Send(tag, msg::Tags::kFileName(fileName), tag.value(value), more...);
    return value;
}

} // namespace

NowPlaying PlayerFeed::Update(PrismGUISystem& skin) const
{
    PathText fileName = m_host.Ask(msg::kGetLoadedFileName);
    NowPlaying nowPlaying{fileName.ToString(), m_host.Ask(msg::kGetPlayMode, PlayMode::Stopped), PollTrack(fileName)};
    skin.SetTrackInfo(nowPlaying.track);
    skin.SetFrequency(m_host.Ask(msg::kGetFrequency));
    skin.SetBitrate(m_host.Ask(msg::kGetBitrate));
    skin.SetIndicatorStates(PollPlayerState(nowPlaying.mode));
    return nowPlaying;
}

TrackInfo PlayerFeed::PollTrack(PathText& fileName) const
{
    TrackInfo track;
    // Tags are looked up by file name, so without one only the display text is filled and the
    // other fields keep their defaults.
    if (fileName.IsEmpty())
    {
        track.displayText = m_host.Ask(msg::kGetTrack).View();
        return track;
    }
    track.displayText = AskTag(m_host, msg::Tags::kGetUserString, fileName, msg::Tags::kUseStreamTitle(true)).View();
    track.title = AskTag(m_host, msg::Tags::kGetTitle, fileName).View();
    track.artist = AskTag(m_host, msg::Tags::kGetArtist, fileName).View();
    track.album = AskTag(m_host, msg::Tags::kGetAlbum, fileName).View();
    // An unanswered year of 0 becomes the text "0", not an empty one.
    track.year = std::to_wstring(AskTag(m_host, msg::Tags::kGetYear, fileName));
    track.genre = AskTag(m_host, msg::Tags::kGetGenre, fileName).View();
    track.comment = AskTag(m_host, msg::Tags::kGetComment, fileName).View();
    track.number = std::to_wstring(AskTag(m_host, msg::Tags::kGetNumber, fileName));
    return track;
}

IndicatorStates PlayerFeed::PollPlayerState(PlayMode mode) const
{
    IndicatorStates states;
    states.stopped = mode == PlayMode::Stopped;
    states.playing = mode == PlayMode::Playing;
    states.paused = mode == PlayMode::Paused;

    states.random = m_host.Ask(msg::kGetRandom);
    const int repeat = m_host.Ask(msg::Repeat::kGet, msg::Repeat::kOff);
    // One number decides all three, so at most one of them is set.
    states.repeatAll = repeat == msg::Repeat::kAll;
    states.repeatTrack = repeat == msg::Repeat::kTrack;
    states.repeatOff = repeat == msg::Repeat::kOff;

    states.crossfade = m_host.Ask(msg::kGetCrossfade);
    states.stereo = m_host.Ask(msg::kGetStereo);
    states.mono = m_host.Ask(msg::kGetMono);
    states.mute = m_host.Ask(msg::kGetMute);
    states.webStream = m_host.Ask(msg::kGetWebStream);
    states.cdTrack = m_host.Ask(msg::kGetCdStream);
    // Inferred rather than asked for, so it also holds with no file loaded, as long as neither
    // kind of stream is reported.
    states.localFile = !states.webStream && !states.cdTrack;

    // Set before the message goes out, so that the compressor counts as on when the answer leaves
    // it untouched.
    states.compressor = true;
    m_host.Send(msg::Equalizer::kGet, msg::Equalizer::kEnabled(states.equalizer),
                msg::Equalizer::kCompressor(states.compressor));
    return states;
}

} // namespace ovra
