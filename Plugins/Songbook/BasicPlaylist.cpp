// BasicPlaylist's life cycle, menu items and hot keys. The messages it answers are in BasicPlaylistMessages.cpp.
#include "Songbook/BasicPlaylist.h"

#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Songbook/PlaylistConfig.h"
#include "Songbook/Resource.h"
#include "Songbook/Session/PlayModeSettings.h"

namespace ovra {
namespace {

constexpr ComponentIdentity kIdentity{L"songbook", L"Songbook", L"Ovra's Songbook with copy and paste and M3U support",
                                      component_type::kPlaylist};

constexpr std::wstring_view kSkinKey = L"Interface.filename";
constexpr const wchar_t* kFirstSkin = L"Interfaces\\Default.zip?playlist.psd";

// Each with Ctrl and Alt.
struct HotKey
{
    Identifier action;
    unsigned virtualKey;
    const wchar_t* description;
};

constexpr HotKey kHotKeys[] = {
    {msg::kPrev, VK_PRIOR, L"Previous"},
    {msg::kNext, VK_NEXT, L"Next"},
    {msg::kRandomToggle, VK_MULTIPLY, L"Toggle Random"},
    {msg::Repeat::kToggle, VK_DIVIDE, L"Toggle Repeat"},
    {msg::kRemoveCurrentSong, VK_SUBTRACT, L"Remove currently playing"},
    {msg::kToggleShowHide, VK_RETURN, L"Toggle Playlist"},
    {msg::kOpen, 'L', L"Open File"},
};

constexpr std::pair<const wchar_t*, bool> kRandomItems[] = {{L"R&andom Track order", true},
                                                            {L"&Non-Random Track order", false}};

constexpr std::pair<const wchar_t*, RepeatMode> kRepeatItems[] = {{L"Repeat &Playlist", RepeatMode::Playlist},
                                                                  {L"Repeat &Track", RepeatMode::Track},
                                                                  {L"Repeat &Off", RepeatMode::Off}};

} // namespace

BasicPlaylist::BasicPlaylist(OvraCoreBase* core) : BaseComponent(core, kIdentity) {}

void BasicPlaylist::CreateWindows()
{
    m_optionsWindow = std::make_unique<PlaylistConfig>(*this);
    m_mainWindow = std::make_unique<PlaylistWindow>(*this);
}

// The stored skin is read ahead before the window is set up to use it. If no window comes of it,
// both windows are deleted and neither the base's initialisation nor the hot keys follow; the
// tests of m_mainWindow elsewhere cover that state.
void BasicPlaylist::CompleteInit()
{
    GetWindow().ReadInterfaceAhead(StoredSkin());
    GetWindow().Initialise(m_instance);
    if (!GetWindow().IsWindow())
    {
        DeleteWindows();
        return;
    }
    BaseComponent::CompleteInit();
    AddHotKeys();
}

// The windows are deleted last, so an override that the base's Shutdown may call, such as
// SaveWindowState, can still read the main window.
void BasicPlaylist::Shutdown()
{
    if (m_mainWindow)
        GetWindow().ShutDown();
    BaseComponent::Shutdown();
    DeleteWindows();
}

void BasicPlaylist::ApplyWindowState()
{
    GetWindow().LoadInterface(StoredSkin(), {.offerInstall = false});
    BaseComponent::ApplyWindowState();
}

// CompleteInit reads this skin ahead and ApplyWindowState loads it, so both must get the same
// name, including the fallback when nothing is stored.
std::wstring BasicPlaylist::StoredSkin() const
{
    const std::wstring stored = m_config.GetValue(kSkinKey);
    return stored.empty() ? kFirstSkin : stored;
}

void BasicPlaylist::SaveWindowState()
{
    // Without a window there is no skin name to read, and the stored one stays as it was.
    if (m_mainWindow)
        m_config.SetValue(kSkinKey, GetWindow().GetInterfaceName());
    BaseComponent::SaveWindowState();
}

void BasicPlaylist::AddHotKeys() const
{
    // Each action is one that HandleMessage routes, so a hot key takes the same path as a message
    // from another component: Ctrl+Alt+Page Up carries msg::kPrev and ends in OnPrevious.
    for (const HotKey& hotKey : kHotKeys)
    {
        const KeyCombination keys{MOD_ALT | MOD_CONTROL, hotKey.virtualKey};
        AddHotKey(hotKey.action, Identifier{kIdentity.identifier}, keys, keys, hotKey.description, true);
    }
}

void BasicPlaylist::AddMenuItems()
{
    // Files the action under the uid that the host gave the item, which is how TriggerMenuItem
    // finds it. Submenus are added without it, as they have no action.
    const auto add = [this](const wchar_t* text, unsigned insertAt, unsigned parent, std::function<void()> action) {
        const unsigned uid = AddMenuItem(text, insertAt, parent);
        m_menuActions[uid] = std::move(action);
        return uid;
    };
    constexpr unsigned kTop = 0;
    // The host's items are found by their captions, ampersands included. All are looked up before
    // the first insertion, since a new item behind &Stop would change which one follows it.
    const unsigned play = GetMenuItemUid(L"&Play");
    const unsigned afterStop = GetNextMenuItemUid(L"&Stop");
    const unsigned exit = GetMenuItemUid(L"E&xit");
    const unsigned mute = GetMenuItemUid(L"&Mute");

    m_menuUid = AddMenuItem(L"P&laylist", exit);
    add(L"P&revious", play, kTop, [this] { GetPlayback().Previous(); });
    add(L"&Next", afterStop, kTop, [this] { GetPlayback().Next(); });
    add(L"&Random File", afterStop, kTop, [this] { GetPlayback().PlayRandomEntry(); });

    const unsigned addMenu = AddMenuItem(L"Add", mute);
    // Each of these items is placed by the uid of the one before, so the three calls must keep
    // their order.
    const unsigned url = add(L"&URL", addMenu, addMenu, [this] { GetCommands().Run(ID_ADD_URL); });
    const unsigned directory = add(L"&Directory", url, addMenu, [this] { GetCommands().AddFolderDialog(nullptr); });
    add(L"&File", directory, addMenu, [this] { GetCommands().AddFilesDialog(false); });

    const unsigned randomMenu = AddMenuItem(L"R&andom Mode", mute);
    for (const auto& [text, random] : kRandomItems)
    {
        // The value is copied into both functions, since they stay in the maps after the loop has
        // ended.
        const unsigned uid = add(text, mute, randomMenu, [this, value = random] { SetRandom(value); });
        // The check reads the setting afresh instead of remembering it, so it is also right after
        // a change that came by message.
        m_menuChecks[uid] = [this, value = random] { return GetRandomMode(m_config) == value; };
    }
    const unsigned repeatMenu = AddMenuItem(L"R&epeat Mode", randomMenu);
    for (const auto& [text, mode] : kRepeatItems)
    {
        const unsigned uid = add(text, mute, repeatMenu, [this, value = mode] { SetRepeat(value); });
        m_menuChecks[uid] = [this, value = mode] { return GetRepeatMode(m_config) == value; };
    }
    UpdateMenuChecks();
}

bool BasicPlaylist::TriggerMenuItem(unsigned uid)
{
    const auto item = m_menuActions.find(uid);
    // The actions reach into the main window, so without one even a known uid goes to the base,
    // like a uid that is not in the map.
    if (!m_mainWindow || item == m_menuActions.end())
        return BaseComponent::TriggerMenuItem(uid);
    item->second();
    return true;
}

void BasicPlaylist::UpdateMenuChecks() const
{
    // Every mark is set again, not just the new one: after a change to RepeatMode::Track, Repeat
    // &Track is checked while Repeat &Playlist and Repeat &Off are cleared.
    for (const auto& [uid, isChecked] : m_menuChecks)
        CheckMenuItem(uid, isChecked());
}

void BasicPlaylist::SetRandom(bool random)
{
    // The setting is stored first, because the marks are worked out from it.
    SetRandomMode(m_config, random);
    UpdateMenuChecks();
}

void BasicPlaylist::SetRepeat(RepeatMode mode)
{
    // Stored before the marks are updated, as in SetRandom.
    SetRepeatMode(m_config, mode);
    UpdateMenuChecks();
}

} // namespace ovra
