#include "Core/OvraCore.h"

#include "Config/OvraConfigWindow.h"
#include "Core/CoreSettings.h"
#include "Framework/Messages/PluginMessages.h"
#include "Host/LaterBoxes.h"
#include "Host/PlayerQueries.h"
#include "Host/SingleInstance.h"
#include "Player/FileReaders.h"
#include "Player/OvraPlayerBASS.h"

namespace ovra {

OvraCore::OvraCore(HINSTANCE instance, UserFolders folders)
    : m_folders(std::move(folders)), m_settings(m_folders), m_appWindow(instance, *this)
{
    SetInstance(instance);
    SetMainWindow(m_appWindow.GetHwnd());
    m_configWindow = std::make_unique<OvraConfigWindow>(*this);
}

OvraCore::~OvraCore()
{
    m_exiting = true;
    m_plugins.UnloadAll();
    m_configWindow->ClosePages();
    m_hotKeys.RemoveAllHotKeys();
    m_configWindow->Close();
    if (m_player)
    {
        // The device goes first: it ends every channel under one deadline, where stopping them would wait for each.
        m_player->Shutdown();
        m_player->Stop();
    }
    SendNowPlayingReport(PlayMode::Stopped, {});
}

bool OvraCore::SendMessage(ComponentMessage* message)
{
    m_plugins.Dispatch(*message);
    return true;
}

// Asked in turn, so an action that two tables list would never reach the second.
static_assert(HasDistinctActions(queries::kTable, PlayerHandler::kRoutes, TrackHandler::kRoutes, CoreHandler::kRoutes));

bool OvraCore::HandleMessage(ComponentMessage* message)
{
    const bool handled = (m_playerHandler && m_playerHandler->Handle(*message)) || m_trackHandler.Handle(*message);
    if (!handled)
        m_coreHandler.Handle(*message);
    return true;
}

// Plug-ins find the player ready when they start, and the hot keys that they add still get their stored keys.
void OvraCore::CreateComponents(Run run)
{
    m_configWindow->Create(false, false);
    m_hotKeys.SetWindow(m_configWindow->GetHwnd());
    if (run == Run::Normal)
    {
        m_hotKeys.AddDefaultHotKeys();
        m_player = std::make_unique<OvraPlayerBASS>();
        m_player->CallWhenChannelOpened(m_configWindow->MakeChannelOpenedCallback());
        m_playerHandler.emplace(*this, *m_player);
    }

    LoadCoreSettings(*this, SettingsPass::BeforePlugins);
    RescanPlugins();
    LoadCoreSettings(*this, SettingsPass::AfterPlugins);
    m_configWindow->CreatePagesWhenShown();
}

void OvraCore::Kill()
{
    if (m_exiting.exchange(true))
        return;

    WithdrawInstanceWindow(m_configWindow->GetHwnd());
    SaveCoreSettings(*this);
    HostClient{this}.Send(msg::kForceSettingsSave);
    SaveSettingsFile();

    m_configWindow->RemoveTrayIcon();
    m_configWindow->ClosePages(); // their rows point at the hot keys and the plug-ins
    m_hotKeys.RemoveAllHotKeys();
    PostQuitMessage(0);
}

void OvraCore::StopSound()
{
    // The device goes, and with it every channel, under one deadline.
    if (m_player)
        m_player->Shutdown();
}

void OvraCore::EndTagChanges()
{
    m_configWindow->CloseFileInfo(); // which hands its change over
    // A write that failed during the last beat has its box waiting for a turn of the main loop that will not come.
    LaterBoxes& boxes = GetLaterBoxes();
    if (m_tagChanges.IsEmpty() && !boxes.HasWaiting())
        return;

    // The main loop has left the quit message in the queue, where it would close a message box at once.
    MSG quit{};
    const bool quitting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    boxes.ShowAtTheEnd();
    // A file that answers within a reading's patience is written; a writing under way has a little longer to end.
    if (!m_tagChanges.IsEmpty())
        m_tagChanges.EndAll(HostClient{this},
                            std::chrono::steady_clock::now() + kReadPatience + TagChanges::kGraceForWrites);
    if (quitting)
        PostQuitMessage(static_cast<int>(quit.wParam));
}

void OvraCore::RescanPlugins()
{
    m_plugins.Scan(m_folders.program + L"plugins\\");
}

void OvraCore::TrimWorkingSet() const
{
    constexpr auto kAsSmallAsPossible = static_cast<SIZE_T>(-1);
    if (!m_exiting)
        SetProcessWorkingSetSize(GetCurrentProcess(), kAsSmallAsPossible, kAsSmallAsPossible);
}

bool OvraCore::ReadTags(const std::wstring& path, OvraTagInfo& tags, OvraServerInfo& server, bool* pending) const
{
    bool reading = false;
    if (pending)
        *pending = false;
    if (!m_player)
        return false;
    tags.Reset();
    tags.path = path;
    tags.title = TitleFromName(path);
    const bool read = m_player->GetTrackInfo(path, tags, server, &reading);
    if (reading && tags.formattedTitle.empty())
        tags.formattedTitle = tags.title;
    if (pending)
        *pending = reading;
    return read;
}

void OvraCore::ReadLoadedFileTags()
{
    const std::wstring file = m_nowPlaying.GetLoadedFile();
    const unsigned volumeAnswers = CountAnswersOfVolume(file);
    const OnePatience patience; // for its tags and its length together
    OvraTagInfo tags;
    OvraServerInfo server;
    bool pending = false;
    ReadTags(file, tags, server, &pending);
    m_nowPlaying.SetTags(std::move(tags), pending);
    // Its tags change nothing of its length.
    const bool lengthKnown = m_player && (m_player->GetKnownLength() || ReadLoadedFileLength(file));
    if (pending || !lengthKnown)
        m_nowPlaying.PutOffAsking(volumeAnswers, std::chrono::steady_clock::now());
    RefreshDisplay();
}

bool OvraCore::ReadLoadedFileLength(const std::wstring& file)
{
    if (!m_player)
        return false;
    bool pending = false;
    m_player->GetLength(file.c_str(), OvraPlayer::kCurrentChannel, &pending);
    return !pending;
}

bool OvraCore::TakeLateTags()
{
    const bool tagsPending = m_nowPlaying.AreTagsPending();
    if (!m_player || (!tagsPending && m_player->GetKnownLength()))
        return false;
    const std::wstring file = m_nowPlaying.GetLoadedFile();
    const unsigned volumeAnswers = CountAnswersOfVolume(file);
    const auto now = std::chrono::steady_clock::now();
    if (!m_nowPlaying.IsTimeToAskAgain(volumeAnswers, now, HasTagReadingFailed(file)))
        return false;
    const OnePatience patience; // for its tags and its length together

    bool known = m_player->GetKnownLength() || ReadLoadedFileLength(file);
    bool came = false;
    if (tagsPending)
    {
        OvraTagInfo tags;
        OvraServerInfo server;
        bool pending = false;
        ReadTags(file, tags, server, &pending);
        if (!pending)
        {
            m_nowPlaying.SetTags(std::move(tags));
            RefreshDisplay();
        }
        came = !pending;
        known &= came;
    }
    if (!known)
        m_nowPlaying.PutOffAsking(volumeAnswers, now);
    return came;
}

void OvraCore::RefreshDisplay()
{
    const SharedTags tags = m_nowPlaying.GetTags();
    m_configWindow->UpdateTrayIcon();
    SendNowPlayingReport(GetPlayMode(), *tags);
    m_appWindow.SetTitle(FormatWindowTitle(GetPlayMode(), *tags));
}

std::wstring OvraCore::FormatTimeText() const
{
    if (!m_player)
        return {};
    return FormatPosition(m_player->GetPosition(), LengthOfLoadedFile(*m_player), m_nowPlaying.GetTimeDisplayMode());
}

} // namespace ovra
