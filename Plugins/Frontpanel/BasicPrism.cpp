/*
 * Connects the main window, its options and the skin chooser to the messages, menu and
 * configuration of the program. CreateWindows must come before CompleteInit, which asks for the
 * stored skin ahead, sets up the window, restores its state and then loads and shows the skin.
 * While there is a main window, messages without a route here are forwarded to it. The skin,
 * transparency and scale that SaveWindowState writes are those that StoredSkin and LoadWindowState
 * read.
 */
#include "Frontpanel/BasicPrism.h"

#include "Base/Numbers.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Frontpanel/PrismConfig.h"
#include "Frontpanel/Resource.h"

namespace ovra {
namespace {

constexpr ComponentIdentity kIdentity{L"frontpanel", L"Frontpanel",
                                      L"Ovra's Frontpanel window for controlling playback", component_type::kInterface};
// Ties the identifier to the constant that the hot key is registered with, so the two cannot drift
// apart.
static_assert(Identifier{kIdentity.identifier} == kMainInterfaceComponent);

constexpr const wchar_t* kSkinKey = L"Interface.filename";
constexpr const wchar_t* kTransparencyKey = L"Interface.transparency";
constexpr const wchar_t* kScaleKey = L"Interface.scale";
constexpr const wchar_t* kFirstSkin = L"Interfaces\\Default.zip?default.psd";

constexpr KeyCombination kToggleWindowKey{MOD_ALT | MOD_CONTROL, 'I'};

} // namespace

BasicPrism::BasicPrism(OvraCoreBase* core) : BaseComponent(core, kIdentity) {}

bool BasicPrism::HandleMessage(ComponentMessage* message)
{
    static constexpr Route<BasicPrism> kRoutes[] = {
        {msg::OpenInterface::kAction, &BasicPrism::OnOpenInterface},
        {msg::kBrowseInterfaces, &BasicPrism::OnBrowseInterfaces},
        {msg::Notify::kNowPlaying, &BasicPrism::OnNowPlaying},
        {msg::Notify::kNowPlayingPrecached, &BasicPrism::OnNowPlaying},
    };
    static_assert(HasDistinctActions(kRoutes));
    // OnOpenInterface and OnNowPlaying use GetWindow without checking, so nothing is dispatched
    // without a main window. Handled or not, the message then goes on to the base.
    if (m_mainWindow && !Dispatch(*this, kRoutes, *message))
        GetWindow().ForwardMessage(*message);
    return BaseComponent::HandleMessage(message);
}

void BasicPrism::OnOpenInterface(const ComponentMessage& message)
{
    namespace Open = msg::OpenInterface;
    if (const PathText* path = message.FindParameter(Open::kFileName))
        GetWindow().RequestInterfaceLoad(
            path->ToString(),
            {.keepPosition = message.GetParameter(Open::kDontReposition, false), .evenIfShown = false});
}

void BasicPrism::OnNowPlaying(const ComponentMessage& message)
{
    if (const PathText* path = message.FindParameter(msg::Notify::kFileName))
        GetWindow().OnNowPlaying(path->View());
}

void BasicPrism::CreateWindows()
{
    m_mainWindow = std::make_unique<PrismWindow>(*this);
    m_optionsWindow = std::make_unique<PrismConfig>(m_config, GetWindow());
    m_chooser = std::make_unique<PrismChooseSkinDlg>(m_config, GetWindow());
}

void BasicPrism::CompleteInit()
{
    GetWindow().ReadInterfaceAhead(StoredSkin());
    AddMenuItems();
    GetWindow().Init(m_instance);
    // ShowStoredSkin relies on m_windowState, and the transparency and scale are set before the
    // skin is loaded.
    LoadWindowState();
    if (GetWindow().IsWindow())
        ShowStoredSkin();
    AddHotKey(msg::kToggleShowHide, kMainInterfaceComponent, kToggleWindowKey, kToggleWindowKey, L"Toggle Main Window",
              true);
}

void BasicPrism::ShowStoredSkin()
{
    PrismWindow& window = GetWindow();
    window.LoadInterface(StoredSkin(), {.keepPosition = true, .offerInstall = false});
    // Without a stored position the window is centred before it is shown, so it does not appear in
    // one place and jump to another.
    if (!m_windowState.positionStored)
        window.CenterOnWorkArea();
    Show(m_windowState.visible);
}

std::wstring BasicPrism::StoredSkin() const
{
    const std::wstring stored = m_config.GetValue(kSkinKey);
    return stored.empty() ? kFirstSkin : stored;
}

void BasicPrism::Shutdown()
{
    // The chooser was built with the main window, so it goes before it.
    m_chooser.reset();
    BaseComponent::Shutdown();
    DeleteWindows();
}

void BasicPrism::AddMenuItems()
{
    const unsigned exitItem = GetMenuItemUid(L"E&xit");
    const unsigned afterConfigure = GetNextMenuItemUid(L"&Configure Ovra");
    m_menuUid = AddMenuItem(L"Ma&in Interface", exitItem);
    m_chooserUid = AddMenuItem(L"&Choose Skin", afterConfigure);
}

bool BasicPrism::TriggerMenuItem(unsigned uid)
{
    if (!m_chooser || uid != m_chooserUid)
        return BaseComponent::TriggerMenuItem(uid);
    ShowChooser();
    return true;
}

void BasicPrism::ShowChooser()
{
    if (!m_chooser)
        return;
    m_chooser->SetDialogId(IDD_CHOOSE_SKIN);
    m_chooser->SetInstance(m_instance);
    m_chooser->Create(false, false);
    m_chooser->CenterOnWorkArea();
    m_chooser->Show(SW_SHOW);
}

void BasicPrism::LoadWindowState()
{
    // An empty value leaves the window's transparency as it is, rather than setting what ParseInt
    // makes of nothing.
    if (const std::wstring alpha = m_config.GetValue(kTransparencyKey); !alpha.empty())
        GetWindow().SetTargetAlpha(ParseInt(alpha));
    if (const std::wstring scale = m_config.GetValue(kScaleKey); !scale.empty())
        GetWindow().SetScale(ParseFloat(scale));
    BaseComponent::LoadWindowState();
}

void BasicPrism::SaveWindowState()
{
    // With no window there is nothing to ask, and the stored values are left alone.
    if (m_mainWindow)
    {
        m_config.SetValue(kSkinKey, GetWindow().GetInterfaceName());
        m_config.SetInt(kTransparencyKey, GetWindow().GetTargetAlpha());
        // Up to six significant digits without trailing zeros: 1.25 is stored as 1.25, and 2.0 as
        // 2.
        m_config.SetValue(kScaleKey, FormatString(L"%g", GetWindow().GetScale()));
    }
    BaseComponent::SaveWindowState();
}

} // namespace ovra
