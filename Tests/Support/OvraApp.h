// The real program, installed in a scratch folder and run on a fresh profile. A test program that uses it has
// LINKS TestApp and NEEDS Product.
//
//     OvraApp app{{.settings = {{L"Ovra.Core.Settings.Core.Crossfade", L"false"}}}};
//     ASSERT_TRUE(app.Start({WriteTone(folder / "a.wav")}));
//     EXPECT_TRUE(Recorder{}.WaitForPitch(440));
#pragma once

#include "Support/Process.h"
#include "Support/TempFolder.h"

#include <map>

namespace ovra::test {

struct AppOptions
{
    // Whole keys and their values, on top of the settings that ship.
    std::map<std::wstring, std::wstring> settings;

    // The shipped plug-ins to install, such as {L"Songbook"}; all of them when this is not given.
    std::optional<std::vector<std::wstring>> plugins;

    // Further DLLs for the plug-in folder.
    std::vector<std::filesystem::path> extraPlugins;

    // The program folder to install from.
    std::filesystem::path source = BuildFolder();

    // Variables for the environment of each start, such as those of SlowShares.
    Environment environment;
};

// One at a time, since the profile and the single instance are those of the test desktop.
class OvraApp
{
public:
    // Installs the program and empties the profile, but starts nothing yet.
    explicit OvraApp(const AppOptions& options = {});

    // Quits. The test fails if the program crashed or will not end; a failed test leaves a screenshot in the build
    // tree, under failures/.
    ~OvraApp();

    // Starts the program and waits until it answers. After Quit or Kill this is a restart on the same profile.
    [[nodiscard]] bool Start(const std::vector<std::wstring>& arguments = {});

    // Runs the program to its end, as a second instance or for a one-shot switch, and returns its exit code.
    std::optional<DWORD> Run(const std::vector<std::wstring>& arguments) const;

    // Ends the program in good order, as logging off does; whether it ended in time and with code 0.
    [[nodiscard]] bool Quit();
    // The same when the test itself has told it to end.
    [[nodiscard]] bool WaitForExit();
    void Kill() { m_process.reset(); }

    bool IsRunning() const { return m_process && m_process->IsRunning(); }
    const Process& GetProcess() const { return m_process.value(); }

    // Its top-level windows, topmost first and hidden ones included.
    std::vector<HWND> Windows() const;
    // It exists, usually hidden, for as long as the program runs.
    HWND ConfigWindow() const;

    const std::filesystem::path& ProgramFolder() const { return m_program.Path(); }
    // What each start gets on top of the test program's environment; for a later instance that a test starts itself.
    const Environment& ProgramEnvironment() const { return m_environment; }
    static std::filesystem::path DocumentsFolder();
    static std::filesystem::path UserDataFolder();

    // The value in the user's settings file as it now is on disk; empty when there is none.
    static std::wstring SavedSetting(const std::wstring& key);
    // Changes that file, while the program is not running.
    void SaveSettings(const std::map<std::wstring, std::wstring>& settings) const;

private:
    void Install(const AppOptions& options) const;

    TempFolder m_program;
    Environment m_environment;
    std::optional<Process> m_process;
};

} // namespace ovra::test
