// The plug-in as it ships, started by a fake host whose documents folder holds a small default pack.
#pragma once

#include "Base/Path.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/PluginMessages.h"
#include "Frontpanel/Resource.h"
#include "SkinFiles/SkinPath.h"
#include "SkinFixtures/SkinFixtures.h"
#include "Support/Desktop.h"

#include <gtest/gtest.h>

namespace ovra::test {

using Texts = std::vector<std::wstring>;

class Frontpanel : public testing::Test
{
protected:
    Frontpanel();
    ~Frontpanel() override;

    void Start();
    void Stop();

    std::wstring Setting(const std::wstring& name) const;
    void SetSetting(const std::wstring& name, const std::wstring& value);

    void Open(const std::wstring& path) const;
    std::wstring CurrentSkin() const;
    [[nodiscard]] bool WaitForSkin(const std::wstring& path) const;

    static void Command(HWND target, int id) { SendMessageW(target, WM_COMMAND, id, 0); }

    TempFolder root;
    std::wstring user = AsFolder((root / "User").native());
    std::wstring skins = SkinFolderIn(AsFolder(root.Path().native()));
    std::wstring defaultSkin = skins + L"Default.zip?default.psd"; // 200 x 100, with stop and repeat side by side

    FakeHost host;
    Texts sentToPlaylist; // the skins that it was asked to open
    Component* component = nullptr;
    HWND window = nullptr;
};

} // namespace ovra::test
