// The host object: the one application object, which owns the player, the plug-ins, the settings and the program's own
// windows. Plug-ins see it as OvraCoreBase. The work is done by its parts, and messages are answered by its handlers.
//
// Worker threads may send the messages that only ask (the player's state, tags, lengths, album art, folders) and those
// that read and write settings. Everything else belongs to the interface thread.
#pragma once

#include "Core/CoreHandler.h"
#include "Core/PlayerHandler.h"
#include "Core/TrackHandler.h"
#include "Host/AppWindow.h"
#include "Host/HotKeyList.h"
#include "Host/ModelessWindows.h"
#include "Host/NowPlaying.h"
#include "Host/PluginManager.h"
#include "Host/PopupMenu.h"
#include "Host/SettingsStore.h"
#include "Host/TagChanges.h"
#include "Host/UserFolders.h"
#include "Player/OvraPlayer.h"

namespace ovra {

class OvraConfigWindow;

class OvraCore final : public OvraCoreBase
{
public:
    enum class Run
    {
        Normal,
        Uninstall // without a player or default hot keys
    };

    OvraCore(HINSTANCE instance, UserFolders folders);
    ~OvraCore() override;

    bool SendMessage(ComponentMessage* message) override;
    bool HandleMessage(ComponentMessage* message) override;

    // The start-up, in this order.
    void LoadSettingsFile() { m_settings.Load(); }
    void CreateComponents(Run run);

    // Saves everything and ends the main loop. Only the first call counts.
    void Kill();
    bool IsExiting() const { return m_exiting; }

    // Stops the sound at the close, before the plug-ins end: they may take seconds. The player keeps its state for
    // them to ask about.
    void StopSound();
    // Waits a little for the tag changes that are still out, and tells the user of those that have not answered.
    void EndTagChanges();

    void SaveSettingsFile() { m_settings.Save(); }
    void RescanPlugins();

    // Returns the process's idle pages to the system.
    void TrimWorkingSet() const;

    // Any file's tags, with its bare name as the title where it has none. False when nothing could be read. While the
    // file is still being read (`pending`), its bare name is also its formatted title.
    bool ReadTags(const std::wstring& path, OvraTagInfo& tags, OvraServerInfo& server, bool* pending = nullptr) const;
    void ReadLoadedFileTags();
    // Takes the loaded file's tags and length once their reading, which was under way when they were read, has ended:
    // whether the tags came now. It asks again less and less often while they do not come, and at once when the file's
    // volume answers again; cheap meanwhile, so the heartbeat asks.
    bool TakeLateTags();

    // Whether the length of the file is known now.
    bool ReadLoadedFileLength(const std::wstring& file);

    // Shows the play state and the title outside: in the tray, to the messenger and on the taskbar.
    void RefreshDisplay();
    PlayMode GetPlayMode() const { return m_player ? m_player->GetPlayMode() : PlayMode::Stopped; }

    // The position as the user wants it shown; empty without a player.
    std::wstring FormatTimeText() const;

    const UserFolders& GetFolders() const { return m_folders; }
    AppWindow& GetAppWindow() { return m_appWindow; }
    SettingsStore& GetSettings() { return m_settings; }
    PluginManager& GetPluginManager() { return m_plugins; }
    PopupMenu& GetPopupMenu() { return m_popupMenu; }
    HotKeyList& GetHotKeys() { return m_hotKeys; }
    ModelessWindows& GetModelessWindows() { return m_modelessWindows; }
    NowPlaying& GetNowPlaying() { return m_nowPlaying; }
    // Those of the file-information dialog that were still out when it went.
    TagChanges& GetTagChanges() { return m_tagChanges; }
    OvraConfigWindow& GetConfigWindow() { return *m_configWindow; }

    // Null in an uninstall run.
    OvraPlayer* GetPlayer() const { return m_player.get(); }

private:
    // Windows send messages as they are destroyed, so whatever answers those comes before them.
    const UserFolders m_folders;
    SettingsStore m_settings;
    NowPlaying m_nowPlaying;
    TagChanges m_tagChanges;
    ModelessWindows m_modelessWindows;
    PopupMenu m_popupMenu;
    HotKeyList m_hotKeys{*this};
    PluginManager m_plugins{*this};
    std::unique_ptr<OvraPlayer> m_player;
    std::optional<PlayerHandler> m_playerHandler;
    TrackHandler m_trackHandler{*this};
    CoreHandler m_coreHandler{*this};
    AppWindow m_appWindow;
    std::unique_ptr<OvraConfigWindow> m_configWindow;
};

} // namespace ovra
