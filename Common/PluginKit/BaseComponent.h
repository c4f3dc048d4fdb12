// The base of every plug-in's component: its identity, life cycle, items in the host's menu, hot keys, options page,
// and the state of its main window. A plug-in answers its own messages first and then calls HandleMessage here.
#pragma once

#include "Framework/Messages/PluginInterface.h"
#include "PluginKit/ComponentConfigWindow.h"
#include "PluginKit/WindowState.h"

#include <memory>
#include <vector>

namespace ovra {

// The dialog template of every plug-in's options page.
inline constexpr int kOptionsDialog = 110;

struct ComponentIdentity
{
    const wchar_t* identifier;
    const wchar_t* displayName;
    const wchar_t* description;
    Identifier type = component_type::kDefault;
};

struct KeyCombination
{
    unsigned modifier = 0; // MOD_ flags
    unsigned virtualKey = 0;
    bool extended = false;
};

class BaseComponent : public Component
{
public:
    BaseComponent(OvraCoreBase* core, const ComponentIdentity& identity);
    ~BaseComponent() override;

    const wchar_t* GetIdentifier() const override { return m_identity.identifier; }
    const wchar_t* GetDisplayName() const override { return m_identity.displayName; }
    Identifier GetComponentClass() const override { return destination::kComponentClass; }
    Identifier GetComponentType() const override { return m_identity.type; }
    const wchar_t* GetDescription() const override { return m_identity.description; }
    int GetVersion() const override { return 0; }
    const wchar_t* GetUrl() const override;
    bool HasOptions() const override { return true; }
    bool HasAbout() const override { return false; }
    bool HandleMessage(ComponentMessage* message) override;

    const HostClient& GetHost() const { return m_host; }
    ComponentConfig& GetConfig() { return m_config; }

    // Shows or hides the main window. ShowAndCheck also sets the check mark of the component's menu item.
    virtual void Show(bool visible);
    void ShowAndCheck(bool visible);

    void CheckMenuItem(unsigned uid, bool checked) const;

protected:
    // "init" calls CreateWindows, which fills m_mainWindow and m_optionsWindow, and then CompleteInit.
    virtual void CreateWindows() {}
    virtual void CompleteInit();
    virtual void Shutdown();
    void DeleteWindows();

    // The items in the host's menu. Those added here are removed again at shutdown.
    virtual void AddMenuItems() {}
    virtual bool TriggerMenuItem(unsigned uid); // false for somebody else's item
    unsigned AddMenuItem(std::wstring_view text, unsigned insertAt, unsigned parentId = 0);
    unsigned GetMenuItemUid(std::wstring_view text, bool next = false) const;
    unsigned GetNextMenuItemUid(std::wstring_view text) const { return GetMenuItemUid(text, true); }

    virtual void LoadWindowState();
    virtual void SaveWindowState();
    virtual void ApplyWindowState();

    virtual int GetOptionsDialogId() const { return kOptionsDialog; }
    virtual int GetAboutDialogId() const { return 0; }

    // The key sends `action` to the component, or the side of the core, that `receiver` names.
    void AddHotKey(Identifier action, Identifier receiver, KeyCombination assigned, KeyCombination byDefault,
                   std::wstring_view description, bool active) const;

    HostClient m_host;
    ComponentConfig m_config;
    HINSTANCE m_instance = nullptr;
    std::unique_ptr<OvraWindow> m_mainWindow;
    std::unique_ptr<ComponentConfigWindow> m_optionsWindow;
    std::unique_ptr<OvraWindow> m_aboutWindow;
    WindowState m_windowState; // as last loaded
    bool m_fitPending = false; // see FitOnceSized
    unsigned m_menuUid = 0;    // the item that toggles the main window

private:
    void OnSetInstance(const ComponentMessage& message);
    void OnInit(const ComponentMessage&);
    void OnKill(const ComponentMessage&) { Shutdown(); }
    void OnShow(const ComponentMessage&) { ShowAndCheck(true); }
    void OnHide(const ComponentMessage&) { ShowAndCheck(false); }
    void OnToggleShowHide(const ComponentMessage&);
    void OnShowOptions(const ComponentMessage& message);
    void OnKillOptions(const ComponentMessage&);
    void OnShowAbout(const ComponentMessage& message);
    void OnTriggerMenuItem(const ComponentMessage& message);
    void OnIsActive(const ComponentMessage& message);
    void OnForceSettingsSave(const ComponentMessage&) { SaveWindowState(); }

    void RunDialog(OvraWindow* dialog, int dialogId, const ComponentMessage& request) const;

    // A window whose place was stored without its size is moved onto the monitors once it has its size, which a
    // skinned window has only when its skin has been read.
    void FitOnceSized();

    ComponentIdentity m_identity;
    std::vector<unsigned> m_menuItems;
};

} // namespace ovra
