// Frontpanel's component: it owns the skinned main window, the options page and the skin chooser, and keeps the skin,
// its transparency and its scale in the settings.
#pragma once

#include "Frontpanel/PrismChooseSkinDlg.h"
#include "Frontpanel/PrismWindow.h"
#include "PluginKit/BaseComponent.h"

namespace ovra {

class BasicPrism : public BaseComponent
{
public:
    explicit BasicPrism(OvraCoreBase* core);

    bool HandleMessage(ComponentMessage* message) override;

private:
    void CreateWindows() override;
    void CompleteInit() override;
    void Shutdown() override;
    void AddMenuItems() override;
    bool TriggerMenuItem(unsigned uid) override;
    void LoadWindowState() override;
    void SaveWindowState() override;

    void OnOpenInterface(const ComponentMessage& message);
    void OnBrowseInterfaces(const ComponentMessage&) { ShowChooser(); }
    void OnNowPlaying(const ComponentMessage& message);

    void ShowStoredSkin();
    std::wstring StoredSkin() const;
    void ShowChooser();
    PrismWindow& GetWindow() const { return static_cast<PrismWindow&>(*m_mainWindow); }

    std::unique_ptr<PrismChooseSkinDlg> m_chooser;
    unsigned m_chooserUid = 0;
};

} // namespace ovra
