// The core's answer to questions about tracks: tags, titles, time texts and album art. The loaded file is answered
// for from memory, since the interface asks on every frame.
#pragma once

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Host/AlbumArt.h"
#include "Host/NowPlaying.h"

namespace ovra {

class OvraCore;

class TrackHandler
{
public:
    explicit TrackHandler(OvraCore& core) : m_core(core) {}

    // False when the message is not about a track.
    bool Handle(const ComponentMessage& message);

    // The core checks that no other table of its answers one of these actions.
    static const Route<TrackHandler> kRoutes[];

private:
    template <const auto& kAction, auto kField>
    void OnGetTag(const ComponentMessage& message);
    void OnGetUserString(const ComponentMessage& message);
    void OnGetLoadedFileName(const ComponentMessage& message);
    void OnGetTrack(const ComponentMessage& message);
    void OnTagsChanged(const ComponentMessage& message);
    void OnGetTimeString(const ComponentMessage& message);
    void OnFormatTime(const ComponentMessage& message);
    void OnSetNextTimeMode(const ComponentMessage&);
    void OnGetAlbumArt(const ComponentMessage& message);

    SharedTags TagsOf(std::wstring_view file, bool* pending = nullptr) const;
    AlbumArtSearch::Answer LoadAlbumArt(const ComponentMessage& message);

    OvraCore& m_core;
    AlbumArtSearch m_albumArt;
};

inline constexpr Route<TrackHandler> TrackHandler::kRoutes[] = {
    {msg::Tags::kGetTitle, &TrackHandler::OnGetTag<msg::Tags::kGetTitle, &OvraTagInfo::title>},
    {msg::Tags::kGetArtist, &TrackHandler::OnGetTag<msg::Tags::kGetArtist, &OvraTagInfo::artist>},
    {msg::Tags::kGetAlbum, &TrackHandler::OnGetTag<msg::Tags::kGetAlbum, &OvraTagInfo::album>},
    {msg::Tags::kGetGenre, &TrackHandler::OnGetTag<msg::Tags::kGetGenre, &OvraTagInfo::genre>},
    {msg::Tags::kGetComment, &TrackHandler::OnGetTag<msg::Tags::kGetComment, &OvraTagInfo::comment>},
    {msg::Tags::kGetYear, &TrackHandler::OnGetTag<msg::Tags::kGetYear, &OvraTagInfo::year>},
    {msg::Tags::kGetNumber, &TrackHandler::OnGetTag<msg::Tags::kGetNumber, &OvraTagInfo::track>},
    {msg::Tags::kGetUserString, &TrackHandler::OnGetUserString},
    {msg::kGetLoadedFileName, &TrackHandler::OnGetLoadedFileName},
    {msg::kGetTrack, &TrackHandler::OnGetTrack},
    {msg::Notify::kTagsChanged, &TrackHandler::OnTagsChanged},
    {msg::kGetTimeString, &TrackHandler::OnGetTimeString},
    {msg::FormatTime::kAction, &TrackHandler::OnFormatTime},
    {msg::kSetNextTimeMode, &TrackHandler::OnSetNextTimeMode},
    {msg::GetAlbumArt::kAction, &TrackHandler::OnGetAlbumArt},
};

} // namespace ovra
