// The base of a version-4 plug-in's component: its identity, life cycle, items in the host's menu, options page and
// the state of its main window. The order of the virtual operations is part of the interface.
#pragma once

#include "Prism/Framework/ComponentConfigWindow.h"

#include <memory>
#include <vector>

namespace ovra::v4 {

inline constexpr int kInterfaceVersion = 4;

struct ComponentIdentity
{
    const char* identifier;
    const char* displayName;
    const char* type;
    const char* description;
};

struct KeyCombination
{
    unsigned modifier; // MOD_ flags
    unsigned virtualKey;
};

class BaseComponent
{
public:
    BaseComponent(OvraCoreBase& host, const ComponentIdentity& identity);
    BaseComponent(const BaseComponent&) = delete;
    BaseComponent& operator=(const BaseComponent&) = delete;
    virtual ~BaseComponent() = default;

    virtual const char* GetIdentifier() const { return m_identity.identifier; }
    virtual const char* GetDisplayName() const { return m_identity.displayName; }
    virtual const char* GetComponentClass() const { return "visualisation-component"; }
    virtual const char* GetComponentType() const { return m_identity.type; }
    virtual const char* GetDescription() const { return m_identity.description; }
    virtual int GetVersion() const { return 0; }
    virtual const char* GetUrl() const { return m_url.c_str(); }
    virtual bool HasOptions() const { return true; }
    virtual bool HasAbout() const { return false; }

    // A plug-in answers its own words first and then calls this. Always true.
    virtual bool HandleMessage(ComponentMessage* message);

    virtual void UpdateMenuChecks() {}
    virtual void CheckMenuItem(unsigned uid, bool checked);
    virtual unsigned GetMenuItemUid(const char* text, bool next);
    virtual unsigned GetNextMenuItemUid(const char* text) { return GetMenuItemUid(text, true); }
    virtual unsigned AddMenuItem(const char* text, unsigned insertAt, unsigned parentId); // removed at Shutdown

    // "init" calls the first two, "kill" the third. A second "init" shuts down first.
    virtual void CreateWindows() {}
    virtual void CompleteInit();
    virtual void Shutdown();

    virtual bool AddMenuItems() { return false; } // whether it added any
    virtual int GetOptionsDialogId() const;
    virtual int GetAboutDialogId() const { return 0; }
    virtual bool TriggerMenuItem(unsigned uid);
    virtual void LoadWindowState();
    virtual void SaveWindowState();
    virtual bool ToggleShowHide();
    virtual void Show();
    virtual void Hide();
    virtual void AddHotKey(const char* action, const char* destination, KeyCombination assigned,
                           KeyCombination byDefault, const char* description, bool active);
    virtual void ShowOptions(HWND parent, bool center);
    virtual void KillOptions();
    virtual void ShowAbout(HWND parent, bool center);
    virtual int GetInterfaceVersion() const { return kInterfaceVersion; }

    OvraCoreBase& GetHost() const { return m_host; }
    ComponentConfig& GetConfig() { return m_config; }

    // Shows or hides the main window, and marks the component's menu item to match.
    void SetShown(bool shown);

protected:
    OvraCoreBase& m_host;
    ComponentConfig m_config;
    HINSTANCE m_instance;

    // Shared with the call that runs them, since "kill" or "init" can arrive meanwhile.
    std::shared_ptr<OvraWindow> m_mainWindow;
    std::shared_ptr<ComponentConfigWindow> m_optionsWindow;
    std::shared_ptr<OvraWindow> m_aboutWindow;

    bool m_positionStored = false;
    bool m_visible = false; // as stored
    unsigned m_menuUid = 0; // the item that toggles the main window

private:
    void Start();
    void HandleWindowMessage(const ComponentMessage& message);
    void HandleDialogMessage(const ComponentMessage& message);
    void RunDialog(std::shared_ptr<OvraWindow> dialog, int dialogId, HWND parent, bool center) const;

    ComponentIdentity m_identity;
    std::string m_url;
    std::vector<unsigned> m_menuItems;
    bool m_started = false;
};

} // namespace ovra::v4
