/*
 * Answers questions about tracks from the core's state, reading a file's tags only when it is not
 * the loaded one. TagsOf makes that choice for the tag routes and for the album art alike. Its
 * pending flag travels with the answer, so the asker can tell an empty tag from one that is still
 * being read. Answers go back through the message's own parameters, and a question that lacks a
 * needed one is left unanswered.
 */
#include "Core/TrackHandler.h"

#include "Base/File.h"
#include "Core/CoreSettings.h"
#include "Core/OvraCore.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"

#include <algorithm>

namespace ovra {

// One body serves all plain tags: kAction names the parameter to fill and kField the member to
// fill it from. The value is built as whatever type that parameter has. The tags returned by
// TagsOf live until the end of that statement, long enough for the copy.
template <const auto& kAction, auto kField>
void TrackHandler::OnGetTag(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::Tags::kFileName);
    auto* value = message.FindParameter(kAction.value);
    if (!file || !value)
        return;
    bool pending = false;
    *value = std::remove_pointer_t<decltype(value)>{*TagsOf(file->View(), &pending).*kField};
    message.Answer(msg::kReadPending, pending);
}

bool TrackHandler::Handle(const ComponentMessage& message)
{
    return Dispatch(*this, kRoutes, message);
}

// Tags of the loaded file are shared, not copied. Any other file is read into a new object on each
// call, since nothing is kept here.
SharedTags TrackHandler::TagsOf(std::wstring_view file, bool* pending) const
{
    bool playingPending = false;
    if (SharedTags playing = m_core.GetNowPlaying().GetTags(playingPending); IsSamePath(file, playing->path))
    {
        if (pending)
            *pending = playingPending;
        return playing;
    }

    const auto tags = std::make_shared<OvraTagInfo>();
    OvraServerInfo server;
    m_core.ReadTags(std::wstring{file}, *tags, server, pending);
    return tags;
}

void TrackHandler::OnGetUserString(const ComponentMessage& message)
{
    // The status text replaces the title only if there is one and the sender asked for stream
    // titles; the formatted title is the default.
    const std::wstring status = m_core.GetNowPlaying().GetStatusText();
    if (status.empty() || !message.GetParameter(msg::Tags::kUseStreamTitle, false))
        OnGetTag<msg::Tags::kGetUserString, &OvraTagInfo::formattedTitle>(message);
    else if (message.FindParameter(msg::Tags::kFileName))
        message.Answer(msg::Tags::kGetUserString.value, LongText{status});
}

void TrackHandler::OnGetLoadedFileName(const ComponentMessage& message)
{
    message.Answer(msg::kGetLoadedFileName.value, PathText{m_core.GetNowPlaying().GetLoadedFile()});
}

void TrackHandler::OnGetTrack(const ComponentMessage& message)
{
    const NowPlaying& nowPlaying = m_core.GetNowPlaying();
    std::wstring text = nowPlaying.GetStatusText();
    if (text.empty())
        text = FormatTrayTooltip(m_core.GetPlayMode(), nowPlaying.GetDisplayTitle());
    message.Answer(msg::kGetTrack.value, LongText{text});
}

void TrackHandler::OnTagsChanged(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::Notify::kFileName);
    // Other files need nothing here, as their tags are read anew when asked for.
    if (file && m_core.GetNowPlaying().IsLoadedFile(file->View()))
        m_core.ReadLoadedFileTags();
}

void TrackHandler::OnGetTimeString(const ComponentMessage& message)
{
    if (const std::wstring text = m_core.FormatTimeText(); !text.empty())
        message.Answer(msg::kGetTimeString.value, TimeText{text});
}

void TrackHandler::OnFormatTime(const ComponentMessage& message)
{
    // Negative times become 0 before the cast; -1 would otherwise turn into 4294967295 ms.
    if (const int* time = message.FindParameter(msg::FormatTime::kTime))
        message.Answer(msg::FormatTime::kText, TimeText{FormatMilliseconds(static_cast<unsigned>(std::max(*time, 0)))});
}

void TrackHandler::OnSetNextTimeMode(const ComponentMessage&)
{
    NowPlaying& nowPlaying = m_core.GetNowPlaying();
    // Any mode other than Elapsed leads back to Elapsed.
    const bool wasElapsed = nowPlaying.GetTimeDisplayMode() == TimeDisplayMode::Elapsed;
    nowPlaying.SetTimeDisplayMode(wasElapsed ? TimeDisplayMode::Remaining : TimeDisplayMode::Elapsed);

    // Once the program is ending its hot keys are gone, and saving again would forget them.
    if (!m_core.IsExiting())
        SaveCoreSettings(m_core);
}

void TrackHandler::OnGetAlbumArt(const ComponentMessage& message)
{
    using namespace msg::GetAlbumArt;
    HBITMAP* bitmap = message.FindParameter(kBitmap);
    long* width = message.FindParameter(kWidth);
    long* height = message.FindParameter(kHeight);
    // All four parameters must be present, although the device context is only checked for and not
    // used here.
    if (!bitmap || !width || !height || !message.FindParameter(kDC))
        return;

    AlbumArtSearch::Answer answer = LoadAlbumArt(message);
    // release() gives up the handle, so the bitmap belongs to the asker from here on. Without a
    // cover the three parameters stay untouched.
    if (answer.cover)
    {
        *bitmap = answer.cover->bitmap.release();
        *width = answer.cover->width;
        *height = answer.cover->height;
    }
    message.Answer(kSearching, answer.searching);
}

// The first source that is there decides, even when its picture turns out to be broken. The folder is searched on a
// worker: the interface asks on this thread, and the folder may be on a share that is asleep.
AlbumArtSearch::Answer TrackHandler::LoadAlbumArt(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::GetAlbumArt::kFileName);
    const SharedTags playing = m_core.GetNowPlaying().GetTags();
    if (file && !playing->albumArt.empty() && IsSamePath(file->View(), playing->path))
        return {.cover = LoadPictureFromMemory(playing->albumArt)};

    // A picture in memory counts only together with its size.
    const char* memory = message.FindParameter(msg::GetAlbumArt::kMemory);
    const unsigned* size = message.FindParameter(msg::GetAlbumArt::kMemorySize);
    if (memory && size)
        return {.cover = LoadPictureFromMemory(AsBytes({memory, *size}))};

    if (!file)
        return {};
    bool tagsPending = false;
    // The album is copied because the tags may go away at the end of this statement.
    const std::wstring album = TagsOf(file->View(), &tagsPending)->album;
    AlbumArtSearch::Answer answer = m_albumArt.Find(file->ToString(), album);
    // Until the file's tags have been read, its own picture, or one named after its album, may be there still.
    answer.searching |= tagsPending && !answer.cover;
    return answer;
}

} // namespace ovra
