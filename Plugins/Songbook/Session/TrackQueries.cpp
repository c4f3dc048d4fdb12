/*
 * Puts the playlist's questions to the core through messages that carry references to locals,
 * which hold the answer once Send returns. A question about tags or length also carries a pending
 * flag, and a raised flag turns the whole answer into nothing. The other queries have no such
 * flag, so a local that nobody fills keeps its starting value.
 */
#include "Songbook/Session/TrackQueries.h"

#include "Framework/FileKinds.h"
#include "Framework/Messages/CoreMessages.h"

namespace ovra {
namespace {

// Nothing while the file's reading is out: what the core knows meanwhile is not the file's own.
template <typename Text>
std::optional<std::wstring> FetchText(const HostClient& host, const ValueAction<Text>& action, PathText& path)
{
    Text text;
    bool pending = false;
    host.Send(action, msg::Tags::kFileName(path), action.value(text), msg::kReadPending(pending));
    // The flag outranks the text, so an empty string here is an answer in its own right: the field
    // is blank.
    return pending ? std::nullopt : std::optional{text.ToString()};
}

} // namespace

const FormatList& FetchFormats(const HostClient& host)
{
    // Static, because a reference to it is handed out and must stay valid after the return.
    static const FormatList kNone;
    const FormatList* formats = host.Ask(msg::kGetFileExtensions);
    return formats ? *formats : kNone;
}

std::optional<EntryTags> FetchEntryTags(const HostClient& host, std::wstring_view path, const std::stop_token& stop)
{
    PathText file{path};
    EntryTags tags;
    // The first answer that is not the file's own makes the rest of no use.
    const auto fetch = [&](std::wstring& field, const auto& action) {
        // Checked before each field, so a stop costs at most the one question already out.
        std::optional<std::wstring> text = stop.stop_requested() ? std::nullopt : FetchText(host, action, file);
        if (text)
            field = std::move(*text);
        return text.has_value();
    };
    // The && ends the chain at the first field that fails: if the artist is pending, album and
    // genre are not asked for, and the title already fetched is dropped.
    const bool known = fetch(tags.displayText, msg::Tags::kGetUserString) && fetch(tags.title, msg::Tags::kGetTitle) &&
                       fetch(tags.artist, msg::Tags::kGetArtist) && fetch(tags.album, msg::Tags::kGetAlbum) &&
                       fetch(tags.genre, msg::Tags::kGetGenre);
    return known ? std::optional{std::move(tags)} : std::nullopt;
}

std::optional<int> FetchLength(const HostClient& host, std::wstring_view path)
{
    int milliseconds = 0;
    bool pending = false;
    host.Send(msg::GetLength::kAction, msg::GetLength::kLength(milliseconds), msg::GetLength::kFileName(PathText{path}),
              msg::kReadPending(pending));
    if (pending)
        return std::nullopt;
    // Rounds down but keeps short files apart from unmeasurable ones: 2999 ms gives 2, 400 ms
    // gives 1, and 0 or less gives 0.
    return milliseconds > 0 ? std::max(milliseconds / 1000, 1) : 0;
}

unsigned FetchVolumeAnswers(const HostClient& host, std::wstring_view path)
{
    unsigned count = 0;
    host.Send(msg::GetVolumeAnswers::kAction, msg::GetVolumeAnswers::kFileName(PathText{path}),
              msg::GetVolumeAnswers::kCount(count));
    return count;
}

bool FetchReadingFailed(const HostClient& host, std::wstring_view path)
{
    bool failed = false;
    host.Send(msg::GetVolumeAnswers::kAction, msg::GetVolumeAnswers::kFileName(PathText{path}),
              msg::GetVolumeAnswers::kFailed(failed));
    return failed;
}

Entries FetchCdTracks(const HostClient& host, std::wstring_view drive)
{
    DriveText root{drive};
    int count = 0;
    host.Send(msg::Cd::kGetInfo, msg::Cd::kDrive(root), msg::Cd::kOption(0u), msg::Cd::kTrackCount(count));

    Entries tracks;
    for (int track = 1; track <= count; ++track)
    {
        // Track 7 becomes Track07.cda, put straight after the root.
        std::wstring path = FormatString(L"%lsTrack%02d.cda", root.c_str(), track);
        if (IsPlayable(path, FetchFormats(host)))
            tracks.push_back(std::make_shared<PlaylistEntry>(std::move(path)));
    }
    return tracks;
}

} // namespace ovra
