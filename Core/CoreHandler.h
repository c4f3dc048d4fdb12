// The core's answer to what plug-ins ask of the program itself: settings, folders, menus, hot keys and windows.
#pragma once

#include "Framework/Messages/ComponentMessage.h"

namespace ovra {

class OvraCore;

class CoreHandler
{
public:
    explicit CoreHandler(OvraCore& core) : m_core(core) {}

    void Handle(const ComponentMessage& message);

private:
    void OnGetSetting(const ComponentMessage& message);
    void OnSetSetting(const ComponentMessage& message);
    template <const auto& kAction, auto kFolder>
    void OnGetFolder(const ComponentMessage& message);

    void OnAddMenuItem(const ComponentMessage& message);
    void OnGetMenuItemUid(const ComponentMessage& message);
    void OnRemoveMenuItem(const ComponentMessage& message);
    void OnCheckMenuItem(const ComponentMessage& message);
    void OnDisplayPopupMenu(const ComponentMessage& message);
    void OnDisplayStopMenu(const ComponentMessage& message);
    void OnDisplayRepeatMenu(const ComponentMessage& message);
    void OnAddHotKey(const ComponentMessage& message);

    void OnRegisterWindow(const ComponentMessage& message);
    void OnUnregisterWindow(const ComponentMessage& message);
    void OnGetWindowCount(const ComponentMessage& message);
    void OnGetWindow(const ComponentMessage& message);

    void OnShowFileInfo(const ComponentMessage& message);
    void OnDropFile(const ComponentMessage& message);
    void OnToggleEqualizer(const ComponentMessage&);
    void OnRestoreApp(const ComponentMessage&);
    void OnToggleMinimizeRestore(const ComponentMessage&);
    void OnClearWorkingSet(const ComponentMessage&);
    void OnKill(const ComponentMessage&);

    OvraCore& m_core;
};

} // namespace ovra
