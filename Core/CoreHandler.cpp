/*
 * Turns messages into calls on the core's parts: settings, popup menu, hot keys, modeless windows
 * and the application's windows. Handle passes each message to Dispatch with the routes from the
 * header, and the handler named there looks up its parameters. When a required parameter is
 * missing, the handler does nothing and writes no answer. Results go back inside the message
 * itself, so the sender reads them there.
 */
#include "Core/CoreHandler.h"

#include "Base/Path.h"
#include "Config/OvraConfigWindow.h"
#include "Core/OvraCore.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/Dispatch.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Host/ButtonMenus.h"

namespace ovra {
namespace {

// All or nothing: a combination with one of its three parts missing counts as absent, so no
// half-filled one reaches the hot keys.
std::optional<KeyCombination> FindKeys(const ComponentMessage& message, Parameter<unsigned> modifiersParameter,
                                       Parameter<unsigned> keyParameter, Parameter<bool> extendedParameter)
{
    const unsigned* modifiers = message.FindParameter(modifiersParameter);
    const unsigned* key = message.FindParameter(keyParameter);
    const bool* extended = message.FindParameter(extendedParameter);
    if (!modifiers || !key || !extended)
        return std::nullopt;
    return KeyCombination{*modifiers, *key, *extended};
}

} // namespace

// One body for the folder actions. The action says where in the message the answer goes, and the
// member pointer says which folder it is, so a further folder needs a route but no new method.
template <const auto& kAction, auto kFolder>
void CoreHandler::OnGetFolder(const ComponentMessage& message)
{
    message.Answer(kAction.value, PathText{m_core.GetFolders().*kFolder});
}

void CoreHandler::Handle(const ComponentMessage& message)
{
    Dispatch(*this, kRoutes, message);
}

void CoreHandler::OnGetSetting(const ComponentMessage& message)
{
    // Without a key the value in the message stays as it was.
    if (const PathText* key = message.FindParameter(msg::Setting::kKey))
        message.Answer(msg::Setting::kValue, PathText{m_core.GetSettings().GetValue(key->View())});
}

void CoreHandler::OnSetSetting(const ComponentMessage& message)
{
    const PathText* key = message.FindParameter(msg::Setting::kKey);
    const PathText* value = message.FindParameter(msg::Setting::kValue);
    // A missing value is not taken for an empty one; the stored setting then stays.
    if (key && value)
        m_core.GetSettings().SetValue(key->View(), value->View());
}

void CoreHandler::OnAddMenuItem(const ComponentMessage& message)
{
    using namespace msg::AddMenuItem;
    const LabelText* text = message.FindParameter(kDisplayName);
    // Not const, because the new item's id is written through this pointer. It is looked for
    // before anything is added, so no item is made whose id could not be reported.
    unsigned* id = message.FindParameter(kId);
    if (text && id)
    {
        *id = m_core.GetPopupMenu().AddItem(text->ToString(), {.insertBefore = message.GetParameter(kInsertAt, 0),
                                                               .parent = message.GetParameter(kParentId, 0)});
    }
}

void CoreHandler::OnGetMenuItemUid(const ComponentMessage& message)
{
    using namespace msg::GetMenuItemUid;
    const LabelText* text = message.FindParameter(kDisplayName);
    const int* returnNext = message.FindParameter(kReturnNextItem);
    // The flag must be present, but any number other than 0 means yes: 2 counts the same as 1.
    if (text && returnNext)
        message.Answer(kId, m_core.GetPopupMenu().FindItemId(text->View(), *returnNext != 0));
}

void CoreHandler::OnRemoveMenuItem(const ComponentMessage& message)
{
    if (const unsigned* item = message.FindParameter(msg::kRemoveMenuItem.value))
        m_core.GetPopupMenu().RemoveItem(*item);
}

void CoreHandler::OnCheckMenuItem(const ComponentMessage& message)
{
    // A message that names only the item sets the check mark; removing it takes an explicit false.
    if (const unsigned* item = message.FindParameter(msg::CheckMenuItem::kItem))
        m_core.GetPopupMenu().CheckItem(*item, message.GetParameter(msg::CheckMenuItem::kChecked, true));
}

void CoreHandler::OnDisplayPopupMenu(const ComponentMessage& message)
{
    // Without a position there is neither a menu nor an answer. Otherwise the answer is written
    // after ShowTrayMenu has returned.
    if (const POINT* position = message.FindParameter(msg::DisplayPopupMenu::kPosition))
        message.Answer(msg::DisplayPopupMenu::kSuccess, m_core.GetConfigWindow().ShowTrayMenu(*position));
}

void CoreHandler::OnDisplayStopMenu(const ComponentMessage& message)
{
    // The menu function is given the configuration window's handle, as in the repeat menu below.
    if (const POINT* position = message.FindParameter(msg::kDisplayStopPopupMenu.value))
        ShowStopMenu(m_core, m_core.GetConfigWindow().GetHwnd(), *position);
}

void CoreHandler::OnDisplayRepeatMenu(const ComponentMessage& message)
{
    if (const POINT* position = message.FindParameter(msg::kDisplayRepeatPopupMenu.value))
        ShowRepeatMenu(m_core, m_core.GetConfigWindow().GetHwnd(), *position);
}

// Adds a hot key only if all ten parameters are there: action, receiver, description, active flag
// and two full key combinations. The default keys become part of the hot key's description, while
// the assigned ones are passed beside it as the current choice.
void CoreHandler::OnAddHotKey(const ComponentMessage& message)
{
    using namespace msg::AddHotKey;
    const OvraMessages* action = message.FindParameter(kKeyAction);
    const OvraMessages* receiver = message.FindParameter(kDestination);
    const LabelText* description = message.FindParameter(kDescription);
    const bool* active = message.FindParameter(kActive);
    const auto keys = FindKeys(message, kAssignedModifier, kAssignedVirtualKey, kAssignedExtendedKey);
    const auto defaultKeys = FindKeys(message, kDefaultModifier, kDefaultVirtualKey, kDefaultExtendedKey);
    if (action && receiver && description && active && keys && defaultKeys)
    {
        m_core.GetHotKeys().AddHotKey(
            {Identifier{*action}, Identifier{*receiver}, description->ToString(), *defaultKeys}, *keys, *active);
    }
}

void CoreHandler::OnRegisterWindow(const ComponentMessage& message)
{
    if (OvraWindow* window = message.FindParameter(msg::kRegModelessWindow.value))
        m_core.GetModelessWindows().Register(window);
}

void CoreHandler::OnUnregisterWindow(const ComponentMessage& message)
{
    if (const OvraWindow* window = message.FindParameter(msg::kUnregModelessWindow.value))
        m_core.GetModelessWindows().Unregister(window);
}

void CoreHandler::OnGetWindowCount(const ComponentMessage& message)
{
    // The message carries the count as an int, hence the cast from the list's own size type.
    message.Answer(msg::kGetModelessWindowCount.value, static_cast<int>(m_core.GetModelessWindows().GetCount()));
}

void CoreHandler::OnGetWindow(const ComponentMessage& message)
{
    const ModelessWindows& windows = m_core.GetModelessWindows();
    // A missing index becomes -1, and the cast turns that into the largest std::size_t. The one
    // comparison below thus covers both ends: with three windows, 2 is answered, while 3 and -1
    // are not.
    const auto index = static_cast<std::size_t>(message.GetParameter(msg::GetModelessWindow::kIndex, -1));
    if (index < windows.GetCount())
        message.Answer(msg::GetModelessWindow::kWindow, windows.GetAt(index));
}

void CoreHandler::OnShowFileInfo(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::kShowFileInfo.value);
    // An empty path is ignored just like a missing one.
    if (file && !file->IsEmpty())
        m_core.GetConfigWindow().ShowFileInfo(file->ToString());
}

// Every other kind of file is the playlist's business.
void CoreHandler::OnDropFile(const ComponentMessage& message)
{
    const PathText* file = message.FindParameter(msg::DragDrop::kFileName);
    if (file && HasExtension(file->View(), L".opf"))
        m_core.GetConfigWindow().ShowInstallPluginDialog(file->ToString());
}

// This handler and those below need nothing from the message. The parameter stays, unnamed,
// because the routes hold pointers to methods of one signature.
void CoreHandler::OnToggleEqualizer(const ComponentMessage&)
{
    m_core.GetConfigWindow().ToggleEqualizer();
}

void CoreHandler::OnRestoreApp(const ComponentMessage&)
{
    m_core.GetAppWindow().Restore();
}

void CoreHandler::OnToggleMinimizeRestore(const ComponentMessage&)
{
    m_core.GetAppWindow().ToggleMinimizeRestore();
}

void CoreHandler::OnClearWorkingSet(const ComponentMessage&)
{
    m_core.TrimWorkingSet();
}

void CoreHandler::OnKill(const ComponentMessage&)
{
    m_core.Kill();
}

} // namespace ovra
