/*
 * Loads the plug-in's DLL, connects its component to a fake host and gives tests short calls for
 * opening skins and reading settings. The constructor writes the default pack and registers the
 * host's answers; Start then creates the component, and Stop kills and destroys it. Some messages
 * that reach the host are handed back to the component or noted in sentToPlaylist, so handlers and
 * tests share both.
 */
#include "FrontpanelFixture.h"

#include "Framework/Messages/CoreMessages.h"
#include "Support/Process.h"

namespace ovra::test {
namespace {

const std::wstring kPrefix = L"Ovra.Components.frontpanel.Settings.";

HMODULE Plugin()
{
    // The DLL is loaded on the first call and stays loaded, so a Stop followed by a Start works on
    // the same module.
    static const HMODULE module = LoadLibraryW((BuildFolder() / "Plugins" / "Frontpanel.dll").c_str());
    return module;
}

} // namespace

Frontpanel::Frontpanel()
{
    WritePack(
        skins + L"Default.zip",
        {{L"default.psd", MakeSkin(200, 100, kSkinRed, {{L"stop", {0, 0, 20, 20}}, {L"repeat", {20, 0, 40, 20}}})},
         {L"playlist.psd", MakePlaylistSkin(50, 50)},
         {L"thin.psd", MakeSkin(200, 20)}});
    host.Answer(msg::kGetDocumentsDir, PathText{AsFolder(root.Path().native())});
    host.Answer(msg::kGetUserSettingsDir, PathText{user});
    SetSetting(L"Window.visible", L"true");

    // Captures this and not the component, which is still null here; the pointer is read when a
    // message arrives.
    const auto toComponent = [this](const ComponentMessage& message) {
        component->HandleMessage(const_cast<ComponentMessage*>(&message));
    };
    host.On(msg::kGetLastInterface, toComponent);
    host.On(msg::kBrowseInterfaces, toComponent);
    // toComponent is captured by copy because it is a local of the constructor, and the handler
    // outlives it.
    host.On(msg::OpenInterface::kAction, [=, this](const ComponentMessage& message) {
        const bool toAll = message.destination == destination::kEverybody;
        if (toAll || message.type == component_type::kPlaylist)
            sentToPlaylist.push_back(message.FindParameter(msg::OpenInterface::kFileName)->ToString());
        if (toAll || message.type == component_type::kInterface)
            toComponent(message);
    });
}

Frontpanel::~Frontpanel()
{
    Stop();
    EXPECT_TRUE(host.ModelessWindows().empty());
}

void Frontpanel::Start()
{
    component = FindExport<decltype(OvraPluginCreate)>(Plugin(), "OvraPluginCreate")(&host);
    StartComponent(*component, Plugin());
    window = FindWindowW(L"PrismWndClass", nullptr);
}

void Frontpanel::Stop()
{
    // Lets the destructor call Stop after a test has already done so, or has never called Start.
    if (!component)
        return;
    Deliver(*component, msg::kKill);
    FindExport<decltype(OvraPluginDestroy)>(Plugin(), "OvraPluginDestroy")();
    component = nullptr;
}

std::wstring Frontpanel::Setting(const std::wstring& name) const
{
    return host.GetSetting(kPrefix + name);
}

void Frontpanel::SetSetting(const std::wstring& name, const std::wstring& value)
{
    host.SetSetting(kPrefix + name, value);
}

void Frontpanel::Open(const std::wstring& path) const
{
    Deliver(*component, msg::OpenInterface::kAction, msg::OpenInterface::kFileName(PathText{path}));
}

std::wstring Frontpanel::CurrentSkin() const
{
    PathText name;
    Deliver(*component, msg::kGetLastInterface, msg::kGetLastInterface.value(name));
    return name.ToString();
}

bool Frontpanel::WaitForSkin(const std::wstring& path) const
{
    return WaitUntil([&] { return CurrentSkin() == path; });
}

} // namespace ovra::test
