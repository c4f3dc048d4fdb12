// The core's answer to what plug-ins ask of the program itself: settings, folders, menus, hot keys and windows.
#pragma once

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Host/UserFolders.h"

namespace ovra {

// Ties each action the core answers here to the method that does the work. A message enters
// through Handle, which dispatches it by the table at the end, and the chosen method reads its
// parameters and writes any answer back into it. The class keeps no state between messages;
// whatever lasts belongs to the core. A new action therefore needs a method and a row in the
// table.
class OvraCore;

class CoreHandler
{
public:
    explicit CoreHandler(OvraCore& core) : m_core(core) {}

    // The one way in from outside. The handlers are private, yet the table may name them because
    // it is a member itself.
    void Handle(const ComponentMessage& message);

    // The core checks that no other table of its answers one of these actions.
    static const Route<CoreHandler> kRoutes[];

private:
    void OnGetSetting(const ComponentMessage& message);
    void OnSetSetting(const ComponentMessage& message);
    // The action is a reference argument, so it has to be a constant with static storage, as the
    // msg ones used in the table are.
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
    // Together with OnGetWindow this lets a sender walk the windows, with indexes from 0 to one
    // below the count.
    void OnGetWindowCount(const ComponentMessage& message);
    void OnGetWindow(const ComponentMessage& message);

    void OnShowFileInfo(const ComponentMessage& message);
    void OnDropFile(const ComponentMessage& message);
    void OnToggleEqualizer(const ComponentMessage&);
    void OnRestoreApp(const ComponentMessage&);
    void OnToggleMinimizeRestore(const ComponentMessage&);
    void OnClearWorkingSet(const ComponentMessage&);
    void OnKill(const ComponentMessage&);

    // Not owned; the core must outlive its handler.
    OvraCore& m_core;
};

// Defined outside the class, where the class is complete and the array takes its length from the
// rows. It is inline so that several source files can include the header. The program and working
// folder actions both give the program folder, but each needs its own instantiation, since the
// answer is stored under the action that was asked.
inline constexpr Route<CoreHandler> CoreHandler::kRoutes[] = {
    {msg::Setting::kGet, &CoreHandler::OnGetSetting},
    {msg::Setting::kSet, &CoreHandler::OnSetSetting},
    {msg::kGetExeDir, &CoreHandler::OnGetFolder<msg::kGetExeDir, &UserFolders::program>},
    {msg::kGetWorkingDir, &CoreHandler::OnGetFolder<msg::kGetWorkingDir, &UserFolders::program>},
    {msg::kGetUserSettingsDir, &CoreHandler::OnGetFolder<msg::kGetUserSettingsDir, &UserFolders::userData>},
    {msg::kGetDocumentsDir, &CoreHandler::OnGetFolder<msg::kGetDocumentsDir, &UserFolders::documents>},
    {msg::AddMenuItem::kAction, &CoreHandler::OnAddMenuItem},
    {msg::GetMenuItemUid::kAction, &CoreHandler::OnGetMenuItemUid},
    {msg::kRemoveMenuItem, &CoreHandler::OnRemoveMenuItem},
    {msg::CheckMenuItem::kAction, &CoreHandler::OnCheckMenuItem},
    {msg::DisplayPopupMenu::kAction, &CoreHandler::OnDisplayPopupMenu},
    {msg::kDisplayStopPopupMenu, &CoreHandler::OnDisplayStopMenu},
    {msg::kDisplayRepeatPopupMenu, &CoreHandler::OnDisplayRepeatMenu},
    {msg::AddHotKey::kAction, &CoreHandler::OnAddHotKey},
    {msg::kRegModelessWindow, &CoreHandler::OnRegisterWindow},
    {msg::kUnregModelessWindow, &CoreHandler::OnUnregisterWindow},
    {msg::kGetModelessWindowCount, &CoreHandler::OnGetWindowCount},
    {msg::GetModelessWindow::kAction, &CoreHandler::OnGetWindow},
    {msg::kShowFileInfo, &CoreHandler::OnShowFileInfo},
    {msg::DragDrop::kFile, &CoreHandler::OnDropFile},
    {msg::kToggleEqualizer, &CoreHandler::OnToggleEqualizer},
    {msg::kRestoreApp, &CoreHandler::OnRestoreApp},
    {msg::kToggleMinimizeRestore, &CoreHandler::OnToggleMinimizeRestore},
    {msg::kForceClearWorkingSet, &CoreHandler::OnClearWorkingSet},
    {msg::kKill, &CoreHandler::OnKill},
};

} // namespace ovra
