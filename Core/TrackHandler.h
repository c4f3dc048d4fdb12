// The core's answer to questions about tracks: tags, titles, time texts and album art. The loaded file is answered
// for from memory, since the interface asks on every frame.
#pragma once

#include "Framework/Messages/ComponentMessage.h"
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

    SharedTags TagsOf(std::wstring_view file) const;
    std::optional<Cover> LoadAlbumArt(const ComponentMessage& message) const;

    OvraCore& m_core;
};

} // namespace ovra
