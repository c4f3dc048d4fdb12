/*
 * Passes a test's requests to the plug-in's window and reads the results out of the shared
 * mailbox. The window message says only which kind of request it is, so the mailbox must be filled
 * before Deliver is called. Sightings are read straight from the mailbox, without a message.
 */
#include "Remote/Remote.h"

#include "Framework/Messages/CoreMessages.h"
#include "Support/Process.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ovra::test {

std::filesystem::path Remote::Plugin()
{
    return BuildFolder() / L"TestPlugins" / L"RemotePlugin.dll";
}

HWND Remote::FindPluginWindow()
{
    HWND window = nullptr;
    // The assignment is also the condition, so the search repeats while the program is still
    // starting. A message-only window is found only below HWND_MESSAGE.
    EXPECT_TRUE(WaitUntil([&] { return (window = FindWindowExW(HWND_MESSAGE, nullptr, kRemoteName, nullptr)); }))
        << "The remote plug-in is not running.";
    return window;
}

void Remote::Deliver(UINT request) const
{
    const HWND window = FindPluginWindow();
    const auto timeout = static_cast<UINT>(kPatience.count());
    DWORD_PTR ignored = 0;
    // The send returns after the window procedure has finished, so the answer is in the mailbox by
    // then. The timeout keeps a hung program from blocking the test.
    EXPECT_TRUE(window && SendMessageTimeoutW(window, request, 0, 0, SMTO_NORMAL, timeout, &ignored))
        << "The program does not answer.";
}

std::wstring Remote::GetSetting(std::wstring_view key) const
{
    PathText value;
    // SendTo writes the answer back through the argument, into value.
    Send(msg::Setting::kGet, msg::Setting::kKey(PathText{key}), msg::Setting::kValue(value));
    return value.ToString();
}

void Remote::SetSetting(std::wstring_view key, std::wstring_view value) const
{
    Send(msg::Setting::kSet, msg::Setting::kKey(PathText{key}), msg::Setting::kValue(PathText{value}));
}

const Mailbox::Sighting* Remote::FindSighting(Identifier action) const
{
    const auto* sighting = std::ranges::find(m_mailbox->sightings, action, &Mailbox::Sighting::action);
    return sighting != std::end(m_mailbox->sightings) ? sighting : nullptr;
}

int Remote::Count(Identifier action) const
{
    const Mailbox::Sighting* sighting = FindSighting(action);
    return sighting ? sighting->count.load() : 0;
}

std::wstring Remote::LastFileOf(Identifier action) const
{
    const Mailbox::Sighting* sighting = FindSighting(action);
    return sighting ? sighting->fileName.ToString() : L"";
}

HeapUse Remote::MeasureProgramHeaps() const
{
    Deliver(kRemoteMeasureHeaps);
    return m_mailbox->heaps;
}

} // namespace ovra::test
