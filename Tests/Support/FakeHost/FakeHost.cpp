/*
 * Serves messages for a component under test: HandleMessage counts each one and runs the handler
 * kept for its action. The constructor installs the handlers for settings and modeless windows
 * through On, so a test may replace them the same way. One mutex guards counts, handlers and
 * settings, and it is not held while a handler runs.
 */
#include "FakeHost/FakeHost.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"

namespace ovra::test {

FakeHost::FakeHost()
{
    using namespace msg;
    m_instance = GetModuleHandleW(nullptr);

    On(Setting::kGet, [this](const ComponentMessage& message) {
        message.Answer(Setting::kValue, PathText{GetSetting(message.FindParameter(Setting::kKey)->View())});
    });
    On(Setting::kSet, [this](const ComponentMessage& message) {
        SetSetting(message.FindParameter(Setting::kKey)->View(), message.FindParameter(Setting::kValue)->View());
    });
    On(kRegModelessWindow, [this](const ComponentMessage& message) {
        m_windows.push_back(message.FindParameter(kRegModelessWindow.value));
    });
    On(kUnregModelessWindow, [this](const ComponentMessage& message) {
        std::erase(m_windows, message.FindParameter(kUnregModelessWindow.value));
    });
    On(kGetModelessWindowCount, [this](const ComponentMessage& message) {
        message.Answer(kGetModelessWindowCount.value, static_cast<int>(m_windows.size()));
    });
    On(GetModelessWindow::kAction, [this](const ComponentMessage& message) {
        // The index counts from 0, and at() throws when it is past the end.
        message.Answer(GetModelessWindow::kWindow, m_windows.at(*message.FindParameter(GetModelessWindow::kIndex)));
    });
}

bool FakeHost::HandleMessage(ComponentMessage* message)
{
    std::unique_lock lock{m_mutex};
    ++m_counts[message->action.GetValue()];
    // The handler is copied under the lock and called after it. Handlers call GetSetting and
    // SetSetting, which lock the same mutex and would hang if it were still held. The copy also
    // outlives a replacement by On. An action without a handler yields an empty one, and is still
    // counted.
    const Handler handler = m_handlers[message->action.GetValue()];
    lock.unlock();
    if (handler)
        handler(*message);
    return true;
}

void FakeHost::On(Identifier action, Handler handler)
{
    const std::lock_guard lock{m_mutex};
    m_handlers[action.GetValue()] = std::move(handler);
}

int FakeHost::Count(Identifier action) const
{
    const std::lock_guard lock{m_mutex};
    // Looks up without adding an entry, so an action that was never sent gives 0.
    const auto found = m_counts.find(action.GetValue());
    return found == m_counts.end() ? 0 : found->second;
}

std::wstring FakeHost::GetSetting(std::wstring_view key) const
{
    const std::lock_guard lock{m_mutex};
    return m_settings.GetValue(key);
}

void FakeHost::SetSetting(std::wstring_view key, std::wstring_view value)
{
    const std::lock_guard lock{m_mutex};
    m_settings.SetValue(key, value);
}

void StartComponent(Component& component, HINSTANCE module)
{
    // The instance goes first, so that the component knows its module by the time it initialises.
    Deliver(component, msg::kSetInstance, msg::kSetInstance.value(module));
    Deliver(component, msg::kInit);
}

} // namespace ovra::test
