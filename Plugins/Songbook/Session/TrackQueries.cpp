#include "Songbook/Session/TrackQueries.h"

#include "Framework/FileKinds.h"
#include "Framework/Messages/CoreMessages.h"

namespace ovra {
namespace {

template <typename Text>
std::wstring FetchText(const HostClient& host, const ValueAction<Text>& action, PathText& path)
{
    Text text;
    host.Send(action, msg::Tags::kFileName(path), action.value(text));
    return text.ToString();
}

} // namespace

const FormatList& FetchFormats(const HostClient& host)
{
    static const FormatList kNone;
    const FormatList* formats = host.Ask(msg::kGetFileExtensions);
    return formats ? *formats : kNone;
}

EntryTags FetchEntryTags(const HostClient& host, std::wstring_view path, const std::stop_token& stop)
{
    PathText file{path};
    const auto fetch = [&](const auto& action) {
        return stop.stop_requested() ? std::wstring{} : FetchText(host, action, file);
    };
    return {.displayText = fetch(msg::Tags::kGetUserString),
            .title = fetch(msg::Tags::kGetTitle),
            .artist = fetch(msg::Tags::kGetArtist),
            .album = fetch(msg::Tags::kGetAlbum),
            .genre = fetch(msg::Tags::kGetGenre)};
}

int FetchLength(const HostClient& host, std::wstring_view path)
{
    int milliseconds = 0;
    host.Send(msg::GetLength::kAction, msg::GetLength::kLength(milliseconds),
              msg::GetLength::kFileName(PathText{path}));
    return milliseconds > 0 ? std::max(milliseconds / 1000, 1) : 0;
}

Entries FetchCdTracks(const HostClient& host, std::wstring_view drive)
{
    DriveText root{drive};
    int count = 0;
    host.Send(msg::Cd::kGetInfo, msg::Cd::kDrive(root), msg::Cd::kOption(0u), msg::Cd::kTrackCount(count));

    Entries tracks;
    for (int track = 1; track <= count; ++track)
    {
        std::wstring path = FormatString(L"%lsTrack%02d.cda", root.c_str(), track);
        if (IsPlayable(path, FetchFormats(host)))
            tracks.push_back(std::make_shared<PlaylistEntry>(std::move(path)));
    }
    return tracks;
}

} // namespace ovra
