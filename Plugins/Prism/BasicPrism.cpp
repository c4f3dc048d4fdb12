// Prism, the version-4 skinned interface: the component that owns its window, its options page and its skin chooser.
#include "Prism/Dialogs/PrismChooseSkinDlg.h"
#include "Prism/Dialogs/PrismConfig.h"
#include "Prism/Framework/PluginExports.h"
#include "Prism/MessageText.h"
#include "Prism/PlayerWords.h"
#include "Prism/Resource.h"

namespace ovra::v4 {
namespace {

constexpr const char* kSkinKey = "Interface.filename";
constexpr const char* kOpacityKey = "Interface.transparency";
// Used when no skin is stored.
constexpr const char* kFirstSkin = "Interfaces\\Default.zip?default.psd";
constexpr KeyCombination kToggleKey{MOD_CONTROL | MOD_ALT, VK_NUMPAD5};

} // namespace

// The skin window is shared by the base class, the options page and the chooser. LoadWindowState
// gives it a skin path and an opacity, OpenWindow loads the skin at the path it holds, and
// SaveWindowState stores both again. Messages and menu commands reach it only while m_window is
// set.
class BasicPrism final : public BaseComponent
{
public:
    explicit BasicPrism(OvraCoreBase& host)
        : BaseComponent(host, {kPrismIdentifier, "Prism Interface", "interface",
                               "Prism Interface for rendering PSD interfaces for controlling Ovra"})
    {}

    bool HandleMessage(ComponentMessage* message) override
    {
        if (m_window)
            HandleSkinMessage(*message);
        // The base class sees every message, including those just handled.
        return BaseComponent::HandleMessage(message);
    }

    void CreateWindows() override
    {
        // One object under two pointers: m_mainWindow serves the base class, and m_window gives
        // access to what only a PrismWindow has.
        m_mainWindow = m_window = std::make_shared<PrismWindow>(m_host);
        m_optionsWindow = std::make_shared<PrismConfig>(m_host, m_config, m_window);
        m_chooser = std::make_shared<PrismChooseSkinDlg>(m_host, m_window);
    }

    void CompleteInit() override
    {
        BaseComponent::CompleteInit();
        // If the window cannot be created, no skin is loaded, but the hot key is still added.
        if (m_window->CreateSkinWindow(m_instance))
            OpenWindow();
        AddHotKey(word::kToggleShowHide.word, kPrismIdentifier, kToggleKey, kToggleKey, "Toggle Interface", true);
    }

    void Shutdown() override
    {
        std::exchange(m_chooser, nullptr)->Close();
        BaseComponent::Shutdown();
        // m_window outlasts the base class's Shutdown, because SaveWindowState would skip the skin
        // and the opacity without it. It is emptied before Teardown runs, so a message that
        // arrives during Teardown no longer reaches HandleSkinMessage, while the pointer taken out
        // keeps the window alive until Teardown returns.
        std::exchange(m_window, nullptr)->Teardown();
    }

    bool AddMenuItems() override
    {
        const unsigned exit = GetMenuItemUid("E&xit", false);
        const unsigned afterConfigure = GetNextMenuItemUid("&Configure Ovra");
        m_menuUid = AddMenuItem("Show Ov&ra", exit, 0);
        m_chooseSkinUid = AddMenuItem("&Choose Skin", afterConfigure, 0);
        return true;
    }

    bool TriggerMenuItem(unsigned uid) override
    {
        // The base class is given the uid in either case.
        if (m_window && uid == m_chooseSkinUid)
            ShowChooser();
        return BaseComponent::TriggerMenuItem(uid);
    }

    void LoadWindowState() override
    {
        if (m_window)
        {
            const std::string skin = m_config.GetValue(kSkinKey);
            m_window->SetSkinPath(NarrowToWide(skin.empty() ? kFirstSkin : skin));
            // With no opacity stored, the window keeps the one it has.
            m_window->SetTargetOpacity(m_config.GetInt(kOpacityKey, m_window->GetTargetOpacity()));
        }
        BaseComponent::LoadWindowState();
    }

    void SaveWindowState() override
    {
        if (m_window)
        {
            m_config.SetValue(kSkinKey, WideStringToNarrow(m_window->GetSkinPath()));
            m_config.SetInt(kOpacityKey, m_window->GetTargetOpacity());
        }
        BaseComponent::SaveWindowState();
    }

private:
    void HandleSkinMessage(const ComponentMessage& message)
    {
        namespace Open = word::OpenInterface;
        // The file name goes both ways: opening reads it, and kGetLastInterface writes the current
        // path into it. Without it, neither action does anything here.
        Text* const file = message.FindParameter(word::kFileName);
        if (file && message.IsAction(Open::kAction))
        {
            const bool* fade = message.FindParameter(Open::kFade);
            const bool* keepPosition = message.FindParameter(Open::kDontReposition);
            // The defaults differ: a missing kFade means to fade, but a missing kDontReposition
            // means that the position is not kept.
            m_window->QueueOpen(ToWide(*file), {.fade = !fade || *fade, .keepPosition = keepPosition && *keepPosition});
        }
        else if (file && message.IsAction(word::kGetLastInterface))
            *file = ToText(m_window->GetSkinPath());
        else if (message.IsAction(word::kBrowseInterfaces))
            ShowChooser();
        else if (message.IsAction(word::kNotifyNowPlaying) || message.IsAction(word::kNotifyNowPlayingPrecached))
            m_window->NotifySongChange();
    }

    void OpenWindow()
    {
        const std::shared_ptr window = m_window; // the load may show a message box, beneath which "kill" can arrive
        window->LoadInterface(window->GetSkinPath(), {.trusted = true});
        // The window may have been torn down during the load, and m_window may be empty by now, so
        // only the local pointer is used from here on.
        if (!window->IsWindow())
            return;

        // The base version is named on purpose: the override would set the skin path and the
        // opacity from the configuration again.
        BaseComponent::LoadWindowState();
        window->FitToSkin(); // the stored size is that of the skin as it was then
        // Centring needs the final size, so it comes after FitToSkin, and only when no position
        // was stored.
        if (!m_positionStored)
            window->CenterOnWorkArea();
        if (m_visible)
            Show();
    }

    void ShowChooser()
    {
        // The dialog is set up anew on each call, with the handle that the skin window has at that
        // moment. m_window is used unchecked, so callers test it first.
        m_chooser->SetDialog(m_instance, IDD_CHOOSE_SKIN, m_window->GetHwnd());
        m_chooser->Create(false, true);
    }

    // Both exist from "init" to "kill".
    std::shared_ptr<PrismWindow> m_window;
    std::shared_ptr<PrismChooseSkinDlg> m_chooser;
    unsigned m_chooseSkinUid = 0;
};

} // namespace ovra::v4

OVRA_V4_PLUGIN(ovra::v4::BasicPrism)
