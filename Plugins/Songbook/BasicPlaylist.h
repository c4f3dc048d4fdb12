// Songbook's component: it answers the playlist messages of the core and the other components, and gives the host the
// playlist's menu items and hot keys.
#pragma once

#include "Songbook/Window/PlaylistWindow.h"

#include <functional>
#include <map>

namespace ovra {

class BasicPlaylist : public BaseComponent
{
public:
    explicit BasicPlaylist(OvraCoreBase* core);

    bool HandleMessage(ComponentMessage* message) override;

    // Only between "init" and "kill".
    PlaylistWindow& GetWindow() const { return static_cast<PlaylistWindow&>(*m_mainWindow); }

    // To be called after every change of random or repeat.
    void UpdateMenuChecks() const;

private:
    // A drop of several files that replaces the list arrives as one message for each, and then its end.
    struct MultiDrop
    {
        bool cancelled = false;
    };

    void CreateWindows() override;
    void CompleteInit() override;
    void Shutdown() override;
    void AddMenuItems() override;
    bool TriggerMenuItem(unsigned uid) override;
    void SaveWindowState() override;
    void ApplyWindowState() override;

    std::wstring StoredSkin() const; // the one to load at start
    void AddHotKeys() const;
    void SetRandom(bool random);
    void SetRepeat(RepeatMode mode);
    PlaylistSession& GetSession() const { return GetWindow().GetSession(); }
    PlaylistCommands& GetCommands() const { return GetWindow().GetCommands(); }
    Playback& GetPlayback() const { return GetSession().GetPlayback(); }

    void OnPrevious(const ComponentMessage&) { GetPlayback().Previous(); }
    void OnNext(const ComponentMessage&) { GetPlayback().Next(); }
    void OnNextRandom(const ComponentMessage&) { GetPlayback().PlayRandomEntry(); }
    void OnRequestPrecache(const ComponentMessage&) { GetPlayback().Precache(); }
    void OnRemoveCurrentSong(const ComponentMessage&) { GetSession().RemoveCurrentEntry(); }
    void OnRandomToggle(const ComponentMessage&);
    void OnGetRandom(const ComponentMessage& message);
    void OnRepeatToggle(const ComponentMessage&);
    void OnRepeatSet(const ComponentMessage& message);
    void OnGetRepeat(const ComponentMessage& message);

    void OnOpen(const ComponentMessage&) { GetCommands().AddFilesDialog(true); }
    void OnOpenPlaylist(const ComponentMessage& message);
    void OnOpenCdDrive(const ComponentMessage& message);
    void OnClearList(const ComponentMessage& message);

    const PathText* FindDroppedPath(const ComponentMessage& message) const;
    bool MayReplaceWith(const std::wstring& path) const;
    void OnDropFile(const ComponentMessage& message);
    void OnDropEnqueue(const ComponentMessage& message);
    void OnDropOneOfSeveral(const ComponentMessage& message);
    void OnDropEnd(const ComponentMessage&);

    void OnShowing(const ComponentMessage&) { GetWindow().ClearSearchIfShifted(); }
    void OnOpenInterface(const ComponentMessage& message);
    void OnNowPlaying(const ComponentMessage& message);
    void OnNowPlayingPrecached(const ComponentMessage& message);
    void OnTagsChanged(const ComponentMessage& message);
    void OnErrorPlaying(const ComponentMessage& message);

    // Both by the item's uid in the host's menu.
    std::map<unsigned, std::function<void()>> m_menuActions;
    std::map<unsigned, std::function<bool()>> m_menuChecks;

    std::optional<MultiDrop> m_multiDrop;
};

} // namespace ovra
