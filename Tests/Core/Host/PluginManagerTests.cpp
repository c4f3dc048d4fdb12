/*
 * Loads real plug-in libraries from a temporary folder and follows their lives through scanning,
 * dispatching, disabling, removal and unloading. The sample plug-in reports each message it
 * receives, and its own destruction, to the fake host, where the fixture turns the reports into a
 * list of "name:event" texts. Tests compare that list after each step, so they check the order of
 * calls as well as their number. A hook that runs inside a report lets a test act while a plug-in
 * is still busy with a message.
 */
#include "Host/PluginManager.h"

#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "SamplePlugin.h"
#include "Support/Process.h"
#include "Support/TempFolder.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <thread>

namespace ovra::test {
namespace {

using Texts = std::vector<std::wstring>;

class Plugins : public testing::Test
{
protected:
    Plugins()
    {
        m_host.On(sample::kReport, [this](const ComponentMessage& message) {
            const Identifier event = *message.FindParameter(sample::kEvent);
            // Runs before the event is recorded, so whatever the hook sets off appears in the list
            // ahead of the event that called it.
            if (m_whileHandling)
                m_whileHandling(event);
            for (const wchar_t* word : {L"sethinstance", L"init", L"next", L"kill", L"destroyed"})
            {
                if (event == Identifier{word})
                    m_events.push_back(*message.FindParameter(sample::kName) + L':' + word);
            }
        });
        // The broadcast that reaches the core is recorded too, which shows that it comes after the
        // plug-ins.
        m_host.On(msg::kNext, [this](const ComponentMessage&) { m_events.push_back(L"core:next"); });
    }

    void Install(std::initializer_list<std::wstring> names) const
    {
        // Copies one library under several names, since the sample takes its name and behaviour
        // from its file. A name can be installed only once in a test: copy_file throws if the
        // target exists.
        for (const std::wstring& name : names)
            std::filesystem::copy_file(BuildFolder() / L"TestPlugins" / L"SamplePlugin.dll",
                                       m_folder / (name + L".dll"));
    }

    void Scan() { m_plugins.Scan(m_folder.Path().wstring() + L'\\'); }

    void Broadcast() const
    {
        ComponentMessage message{kToEverybody, msg::kNext};
        m_plugins.Dispatch(message);
    }

    Texts Listed() const
    {
        Texts rows;
        for (const auto& record : m_plugins.GetRecords())
            rows.push_back(record->GetIdentity().displayName + L'|' + record->GetIdentity().description);
        return rows;
    }

    // Empties the list as well, so each comparison sees only what happened since the last one.
    Texts TakeEvents() { return std::exchange(m_events, {}); }

    TempFolder m_folder;
    Texts m_events;
    std::function<void(Identifier)> m_whileHandling;
    FakeHost m_host;
    // Declared last and so destroyed first, while the host and the event list that its plug-ins
    // report to still exist.
    PluginManager m_plugins{m_host};
};

TEST_F(Plugins, AreStartedThenServedAndUnloadedInTheOrderOfTheirNames)
{
    Install({L"p10", L"p9"});
    Scan();
    // Starting follows plain text order, with "p10" before "p9". Serving and unloading compare the
    // numbers, so 9 comes before 10.
    EXPECT_EQ(TakeEvents(), (Texts{L"p10:sethinstance", L"p10:init", L"p9:sethinstance", L"p9:init"}));

    Broadcast();
    EXPECT_EQ(TakeEvents(), (Texts{L"p9:next", L"p10:next", L"core:next"}));

    m_plugins.UnloadAll();
    EXPECT_EQ(TakeEvents(), (Texts{L"p9:kill", L"p9:destroyed", L"p10:kill", L"p10:destroyed"}));
    EXPECT_EQ(GetModuleHandleW(L"p9.dll"), nullptr);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(Plugins, ThatAreBrokenAreListedWithTheReasonAndLeftUnloadedWhileTheOthersWork)
{
    Install({L"old", L"barren", L"hostless", L"working"});
    std::filesystem::copy_file(BuildFolder() / L"OvraTags.dll", m_folder / "foreign.dll");
    std::filesystem::copy_file(BuildFolder() / L"TestPlugins" / L"ThrowingPlugin.dll", m_folder / "throwing.dll");
    m_folder.Write("rubbish.dll", "This is no library.");
    Scan();

    EXPECT_EQ(
        Listed(),
        (Texts{L"Invalid Plugin: barren.dll|Unable to load: ", L"Invalid Plugin: foreign.dll|Unable to load: ",
               L"Invalid Plugin: hostless.dll|Unable to load: ",
               L"Invalid Plugin: old.dll|Unable to load: Old plugin version (4 instead of 7). Please update plugin.",
               L"Invalid Plugin: throwing.dll|Unable to load: ", L"unknown|(Unknown)", L"working|A sample"}));
    for (const auto& record : m_plugins.GetRecords())
    {
        const bool working = record->GetPath().ends_with(L"working.dll");
        // The text file posing as a library is listed as unknown but does not count as failed. The
        // others that could not be used do, and only the working one stays loaded.
        EXPECT_EQ(record->HasFailed(), !working && !record->GetPath().ends_with(L"rubbish.dll"));
        EXPECT_EQ(GetModuleHandleW(record->GetPath().c_str()) != nullptr, working);
    }
    TakeEvents();
    Broadcast();
    EXPECT_EQ(TakeEvents(), (Texts{L"working:next", L"core:next"}));
}

TEST_F(Plugins, ThatAreDisabledStayListedAndCanBeEnabledAgain)
{
    // The dot in "a.b" becomes an underscore in the key, where dots separate the levels.
    const std::wstring key = L"Ovra.Core.Settings.Components.a_b.Load";
    m_host.SetSetting(key, L"FALSE");
    Install({L"a.b"});
    Scan();
    Broadcast();
    // A disabled plug-in is still created, which gives its name and description for the list, but
    // is destroyed again without being initialised.
    EXPECT_EQ(TakeEvents(), (Texts{L"a.b:kill", L"a.b:destroyed", L"core:next"}));
    EXPECT_EQ(Listed(), Texts{L"a.b|A sample"});

    m_plugins.SetPluginEnabled(L"a.b", true);
    // Enabling it a second time changes nothing: only one start is recorded.
    m_plugins.SetPluginEnabled(L"a.b", true);
    EXPECT_EQ(TakeEvents(), (Texts{L"a.b:sethinstance", L"a.b:init"}));
    EXPECT_EQ(m_host.GetSetting(key), L"true");

    m_plugins.SetPluginEnabled(L"a.b", false);
    EXPECT_EQ(TakeEvents(), (Texts{L"a.b:kill", L"a.b:destroyed"}));
    EXPECT_FALSE(m_plugins.IsPluginEnabled(L"a.b"));
}

TEST_F(Plugins, ComeAndGoWithTheirFilesAtARescan)
{
    Install({L"gone", L"kept"});
    Scan();
    TakeEvents();

    // Windows does not let a loaded library be deleted but does let it be renamed, and the new
    // extension hides it from the scan.
    std::filesystem::rename(m_folder / "gone.dll", m_folder / "gone.dll_off");
    Install({L"added"});
    Scan();
    EXPECT_EQ(TakeEvents(), (Texts{L"added:sethinstance", L"added:init", L"gone:kill", L"gone:destroyed"}));
    EXPECT_EQ(Listed(), (Texts{L"added|A sample", L"kept|A sample"}));
}

TEST_F(Plugins, RemovedWhileABroadcastIsHeldUpAreNotCalledAfterwards)
{
    Install({L"a", L"b"});
    Scan();
    TakeEvents();

    // As when the first one shows a dialog, and the user meanwhile uninstalls the second.
    m_whileHandling = [this](Identifier event) {
        if (event == msg::kNext)
            m_plugins.RemovePlugin(*m_plugins.GetRecords().back());
    };
    Broadcast();
    // The second plug-in goes while the first is still handling the message, so its end is listed
    // first and it gets no "next".
    EXPECT_EQ(TakeEvents(), (Texts{L"b:kill", L"b:destroyed", L"a:next", L"core:next"}));
}

// The configuration window can be reached while a plug-in shows a dialog, for a message or from its own window.
TEST_F(Plugins, AreNotUnloadedUnderTheirOwnDialogs)
{
    Install({L"a"});
    Scan();
    TakeEvents();
    const auto disableAndRemove = [this] {
        m_plugins.SetPluginEnabled(L"a", false);
        m_plugins.RemovePlugin(*m_plugins.GetRecords().at(0));
    };

    m_whileHandling = [&](Identifier) { disableAndRemove(); };
    Broadcast();
    // Cleared so that the unloading below does not call the hook again.
    m_whileHandling = nullptr;
    {
        // A disabled window belonging to the plug-in's module looks like the owner of an open
        // modal dialog, which Windows disables while the dialog is up.
        const UniqueWindow owner{CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_DISABLED, 0, 0, 0, 0, nullptr,
                                                 nullptr, GetModuleHandleW(L"a.dll"), nullptr)};
        disableAndRemove();
    }
    EXPECT_EQ(TakeEvents(), (Texts{L"a:next", L"core:next"}));

    // The requests held back so far are now carried out together, as a single unloading.
    m_plugins.UnloadPostponed();
    EXPECT_EQ(TakeEvents(), (Texts{L"a:kill", L"a:destroyed"}));
}

TEST_F(Plugins, AreNotDestroyedUnderAWorkerThatIsInsideThem)
{
    Install({L"a"});
    Scan();

    std::atomic<bool> inside = false;
    std::atomic<bool> killed = false;
    m_whileHandling = [&](Identifier event) {
        if (event == msg::kShow)
        {
            inside = true;
            // The worker stays inside until the kill message has come and 100 ms longer, which
            // gives a premature destruction time to show itself.
            EXPECT_TRUE(WaitUntil([&] { return killed.load(); }));
            PumpFor(100ms);
            inside = false;
        }
        killed = killed || event == msg::kKill;
        EXPECT_FALSE(event == sample::kDestroyed && inside);
    };
    // Declared after the two flags, so it is joined before they go out of scope.
    const std::jthread worker{[this] {
        ComponentMessage message{kToComponents, msg::kShow};
        m_plugins.Dispatch(message);
    }};
    // Unloading may begin only once the worker is inside, or there would be nothing to wait for.
    ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));
    m_plugins.UnloadAll();
}

} // namespace
} // namespace ovra::test
