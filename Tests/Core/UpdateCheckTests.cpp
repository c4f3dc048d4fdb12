/*
 * Runs the update check against a small Python server on the loopback address and watches the
 * request, the stored settings and the windows that result. Serve sets the answer for later
 * requests, Check starts a check and polls until its result has been shown, and Log gives the
 * requests received. A test that serves nothing gets a server that accepts and stays silent.
 */
#include "Config/Update/OvraConfigUpdateAvailable.h"
#include "Config/Update/UpdateCheck.h"
#include "CoreFixture.h"
#include "Resources/DialogIds.h"
#include "Support/Desktop.h"
#include "Support/LoopbackServer.h"
#include "Support/MessageBoxes.h"

namespace ovra::test {
namespace {

using enum UpdateCheck::Trigger;

// Prints its port and then each request, and answers with the bytes of a file; while that is empty it says nothing.
constexpr char kServer[] = R"(
import socket, sys
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
stalled = []
while True:
    client, _ = listener.accept()
    print(client.recv(4096).decode(), flush=True)
    answer = open(sys.argv[1], "rb").read()
    if not answer:
        stalled.append(client)
        continue
    try:
        client.sendall(answer)
    except OSError:
        pass
    client.close()
)";

class UpdateChecks : public CoreFixture
{
protected:
    void SetUp() override
    {
        Start({{L"Core.AutoUpdate", L"true"}}, OvraCore::Run::Uninstall);
        // Built only now because it needs the core that Start has made.
        m_check.emplace(*m_core, ServerAddress{L"127.0.0.1", m_server.Port()});
    }

    std::string Log() const { return m_server.Log(); }
    void Store(std::wstring_view name, const std::wstring& value) { CoreConfig{*m_core}.SetValue(name, value); }
    void Serve(const std::string& body, const std::string& status = "200 OK") const
    {
        // No length is sent, so the body ends where the server closes the connection.
        WriteBytes(m_answer, "HTTP/1.0 " + status + "\r\n\r\n" + body);
    }

    // False when no check was started.
    bool Check(UpdateCheck::Trigger trigger)
    {
        m_check->CheckForUpdates(trigger);
        // Read before the wait, which ends with IsRunning false in either case.
        const bool started = m_check->IsRunning();
        EXPECT_TRUE(WaitUntil([&] {
            m_check->ShowResultIfReady();
            return !m_check->IsRunning();
        }));
        return started;
    }

    // Must come before m_server, whose command line takes this path. m_check is last and so is
    // destroyed before the server.
    const std::filesystem::path m_answer = m_folder.Write("answer", "");
    LoopbackServer m_server{{"python3", "-c", kServer, m_answer}};
    std::optional<UpdateCheck> m_check;
};

TEST_F(UpdateChecks, AutomaticOnesBeginAtTheThirdStartAndComeFortnightly)
{
    Serve("No updates");
    // An empty setting means that the user has not decided yet: two starts pass without a check,
    // and the third makes one.
    Store(L"Core.AutoUpdate", L"");
    const ExpectedMessageBox consent{L"Would you like to enable this feature?", IDYES};
    EXPECT_FALSE(Check(Automatic));
    EXPECT_FALSE(Check(Automatic));
    EXPECT_TRUE(Check(Automatic));
    EXPECT_NE(Log().find("GET /version.php?app=ovra&ver=1.0.127&beta=false "), std::string::npos) << Log();
    EXPECT_NE(Log().find("OvraAudioPlayer/1.0.127"), std::string::npos);

    const int today = std::stoi(Setting(L"Core.AutoUpdateStamp"));
    // Ages are in days. A stamp 20 days ahead of today is not due, nor is one of 13 days; 14 is
    // the first that is.
    for (const auto& [age, due] : {std::pair{-20, false}, {13, false}, {14, true}})
    {
        Store(L"Core.AutoUpdateStamp", std::to_wstring(today - age));
        EXPECT_EQ(Check(Automatic), due) << age;
    }
}

TEST_F(UpdateChecks, AManualOneSaysHowItWent)
{
    const std::tuple<std::string, std::string, const wchar_t*> cases[] = {
        {"200 OK", "No updates", L"You have the latest version"},
        {"404 Not Found", "No updates", L"Unable to connect?"},
        {"200 OK", std::string(70000, 'x'), L"Unable to connect?"},
    };
    for (const auto& [status, body, words] : cases)
    {
        Serve(body, status);
        const ExpectedMessageBox box{words};
        EXPECT_TRUE(Check(Manual));
    }
}

TEST_F(UpdateChecks, ANewerBuildIsAnnounced)
{
    Serve("Latest: v1.1\r\nLink: https://ovra.invalid/\r\nChanges: Faster\r\nQuieter\r\n\r\n");
    std::wstring shown;
    // Reads and closes the dialog from a second thread, because this one is still inside Check
    // while the dialog is open. The join below makes the text safe to compare.
    std::jthread reader{[&] {
        const HWND dialog = WaitForWindow(L"Ovra Update Available!");
        shown = TextOf(GetDlgItem(dialog, IDC_UPDATE_VERSION)) + TextOf(GetDlgItem(dialog, IDC_UPDATE_CHANGES));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }};
    EXPECT_TRUE(Check(Manual));
    reader.join();
    // The leading v is dropped, and each line of changes gets its own bullet.
    EXPECT_EQ(shown, L"Latest Version: 1.1 * Faster\r\n * Quieter");

    EXPECT_TRUE(IsWebAddress(L"HTTPS://ovra.invalid/"));
    // The last one contains a web address but does not begin with it.
    for (const wchar_t* link : {L"calc.exe", L"file:///C:/a.exe", L"\\\\host\\http://a.exe"})
        EXPECT_FALSE(IsWebAddress(link)) << link;
}

TEST_F(UpdateChecks, AStalledServerDoesNotDelayTheEnd)
{
    m_check->CheckForUpdates(Manual);
    // Makes sure that the request is under way, so that reset has to abandon it and not merely a
    // check that has yet to connect.
    ASSERT_TRUE(WaitUntil([&] { return Log().find("GET") != std::string::npos; }));
    const auto before = std::chrono::steady_clock::now();
    m_check.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "the request's own time-out is 30 s";
}

} // namespace
} // namespace ovra::test
