// The messages that BasicPlaylist answers while it has its window.
#include "Songbook/BasicPlaylist.h"

#include "Base/BoundedCall.h"
#include "Base/File.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Session/PlayModeSettings.h"
#include "Songbook/Session/PlaylistSession.h"
#include "Songbook/Session/TrackQueries.h"

namespace ovra {

static_assert(RepeatMode{msg::Repeat::kAll} == RepeatMode::Playlist &&
              RepeatMode{msg::Repeat::kOff} == RepeatMode::Off && RepeatMode{msg::Repeat::kTrack} == RepeatMode::Track);

bool BasicPlaylist::HandleMessage(ComponentMessage* message)
{
    static constexpr Route<BasicPlaylist> kRoutes[] = {
        {msg::kGetRandom, &BasicPlaylist::OnGetRandom},
        {msg::Repeat::kGet, &BasicPlaylist::OnGetRepeat},
        {msg::kRandomToggle, &BasicPlaylist::OnRandomToggle},
        {msg::Repeat::kToggle, &BasicPlaylist::OnRepeatToggle},
        {msg::Repeat::kSet, &BasicPlaylist::OnRepeatSet},
        {msg::kPrev, &BasicPlaylist::OnPrevious},
        {msg::kNext, &BasicPlaylist::OnNext},
        {msg::kNextRandom, &BasicPlaylist::OnNextRandom},
        {msg::kRequestPrecache, &BasicPlaylist::OnRequestPrecache},
        {msg::kRemoveCurrentSong, &BasicPlaylist::OnRemoveCurrentSong},

        {msg::kOpen, &BasicPlaylist::OnOpen},
        {msg::kOpenPlaylist, &BasicPlaylist::OnOpenPlaylist},
        {msg::kOpenCdDrive, &BasicPlaylist::OnOpenCdDrive},
        {msg::kClearList, &BasicPlaylist::OnClearList},
        {msg::DragDrop::kFile, &BasicPlaylist::OnDropFile},
        {msg::DragDrop::kFileEnqueue, &BasicPlaylist::OnDropEnqueue},
        {msg::DragDrop::kMultiFiles, &BasicPlaylist::OnDropOneOfSeveral},
        {msg::DragDrop::kMultiFilesEnqueue, &BasicPlaylist::OnDropEnqueue},
        {msg::DragDrop::kMultiEnd, &BasicPlaylist::OnDropEnd},

        {msg::kShow, &BasicPlaylist::OnShowing},
        {msg::kToggleShowHide, &BasicPlaylist::OnShowing},
        {msg::OpenInterface::kAction, &BasicPlaylist::OnOpenInterface},
        {msg::Notify::kNowPlaying, &BasicPlaylist::OnNowPlaying},
        {msg::Notify::kNowPlayingPrecached, &BasicPlaylist::OnNowPlayingPrecached},
        {msg::Notify::kTagsChanged, &BasicPlaylist::OnTagsChanged},
        {msg::Notify::kErrorPlaying, &BasicPlaylist::OnErrorPlaying},
    };
    static_assert(HasDistinctActions(kRoutes));
    if (m_mainWindow && !Dispatch(*this, kRoutes, *message))
        GetWindow().ForwardMessage(*message);
    return BaseComponent::HandleMessage(message);
}

void BasicPlaylist::OnGetRandom(const ComponentMessage& message)
{
    message.Answer(msg::kGetRandom.value, GetRandomMode(m_config));
}

void BasicPlaylist::OnRandomToggle(const ComponentMessage&)
{
    SetRandom(!GetRandomMode(m_config));
}

void BasicPlaylist::OnGetRepeat(const ComponentMessage& message)
{
    message.Answer(msg::Repeat::kGet.value, static_cast<int>(GetRepeatMode(m_config)));
}

void BasicPlaylist::OnRepeatSet(const ComponentMessage& message)
{
    if (const int* mode = message.FindParameter(msg::Repeat::kSet.value))
        SetRepeat(RepeatMode{*mode});
}

void BasicPlaylist::OnRepeatToggle(const ComponentMessage&)
{
    CycleRepeatMode(m_config);
    UpdateMenuChecks();
}

void BasicPlaylist::OnOpenPlaylist(const ComponentMessage& message)
{
    if (const PathText* path = message.FindParameter(msg::kOpenPlaylist.value))
        GetSession().LoadPlaylist(path->ToString());
}

void BasicPlaylist::OnOpenCdDrive(const ComponentMessage& message)
{
    if (const PathText* drive = message.FindParameter(msg::kOpenCdDrive.value))
        GetSession().OpenCdDrive(drive->View());
}

void BasicPlaylist::OnClearList(const ComponentMessage& message)
{
    message.Answer(msg::kClearList.value, GetCommands().ClearPlaylist());
}

// Null for a drop that the window itself has turned down.
const PathText* BasicPlaylist::FindDroppedPath(const ComponentMessage& message) const
{
    const PathText* path = message.FindParameter(msg::DragDrop::kFileName);
    return path && !GetWindow().IsForwardingDrop() ? path : nullptr;
}

// Whether a dropped name may replace the list, so that the user is first asked whether to save the changes. A name
// that says neither track nor playlist may be a folder: the disk is given as long as the interface waits for any file
// to say so, and one that has not answered by then is taken as a folder, since it was dropped as one may be.
bool BasicPlaylist::MayReplaceWith(const std::wstring& path) const
{
    if (IsPlayable(path, FetchFormats(m_host)) || IsPlaylistFile(path))
        return true;
    FolderQuestionCall isFolder = AskWhetherFolder(path);
    return isFolder.Wait(FolderQuestionCall::Clock::now() + PlaylistSession::kPatience).value_or(true).value_or(true);
}

// The user is asked whether to save the changes now, while the drop is in hand, rather than whenever the disk names
// what was dropped; and not for a name that cannot be used.
void BasicPlaylist::OnDropFile(const ComponentMessage& message)
{
    const PathText* path = FindDroppedPath(message);
    if (!path)
        return;
    if (MayReplaceWith(path->ToString()) && GetCommands().ConfirmSaveChanges())
        GetSession().ReplaceAndPlay(path->ToString());
    message.Answer(msg::DragDrop::kWasPlaylist, IsPlaylistFile(path->View()));
}

// The loader finds out what the path is, and drops what cannot be played. A path that comes while a replace waits
// for the disk joins it.
void BasicPlaylist::OnDropEnqueue(const ComponentMessage& message)
{
    const PathText* path = FindDroppedPath(message);
    if (!path)
        return;
    GetSession().Add(path->ToString());
    message.Answer(msg::DragDrop::kWasPlaylist, IsPlaylistFile(path->View()));
}

// The first path that can be used replaces the list, and the rest join it.
void BasicPlaylist::OnDropOneOfSeveral(const ComponentMessage& message)
{
    const PathText* path = FindDroppedPath(message);
    if (!path)
        return;
    if (!m_multiDrop)
    {
        if (!MayReplaceWith(path->ToString()))
            return;
        m_multiDrop = MultiDrop{.cancelled = !GetCommands().ConfirmSaveChanges()};
        if (!m_multiDrop->cancelled)
            GetSession().ReplaceAndPlay(path->ToString());
    }
    else if (!m_multiDrop->cancelled)
    {
        GetSession().Add(path->ToString());
    }
}

void BasicPlaylist::OnDropEnd(const ComponentMessage&)
{
    m_multiDrop.reset();
}

// This may come from a click on the very skin that is to go, so the load waits for the next frame.
void BasicPlaylist::OnOpenInterface(const ComponentMessage& message)
{
    if (const PathText* path = message.FindParameter(msg::OpenInterface::kFileName))
        GetWindow().RequestInterfaceLoad(path->ToString(), {.evenIfShown = false});
}

void BasicPlaylist::OnNowPlaying(const ComponentMessage& message)
{
    if (const PathText* path = message.FindParameter(msg::Notify::kFileName))
    {
        GetPlayback().SelectPlayingEntry(path->View());
        GetWindow().OnNowPlaying(path->View());
    }
}

void BasicPlaylist::OnNowPlayingPrecached(const ComponentMessage& message)
{
    GetPlayback().PromotePeekedEntry();
    OnNowPlaying(message);
}

void BasicPlaylist::OnTagsChanged(const ComponentMessage& message)
{
    if (const PathText* path = message.FindParameter(msg::Notify::kFileName))
        GetSession().RefreshEntryTags(path->View());
}

void BasicPlaylist::OnErrorPlaying(const ComponentMessage& message)
{
    const PathText* path = message.FindParameter(msg::Notify::kFileName);
    if (!path)
        return;
    const bool skip = GetPlayback().MarkEntryFailed(path->View());
    if (int* wasHandled = message.FindParameter(msg::Notify::kWasHandled))
    {
        *wasHandled = skip ? 1 : 0;
        if (skip)
            GetPlayback().SkipFailed();
    }
}

} // namespace ovra
