/*
 * Installs a filtered copy of the program into a scratch folder, empties the user's profile and
 * drives the program as a separate process. Construction prepares the files, and Start launches
 * the process and polls until its configuration window responds. That window, found by title and
 * process, is also where Quit posts the end of the session. Settings go through the file on disk,
 * so they are written while no process runs.
 */
#include "Support/OvraApp.h"

#include "Framework/Settings/SettingsDocument.h"
#include "Support/Desktop.h"
#include "Support/Picture.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <algorithm>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kProgramFile[] = L"Ovra.exe";
constexpr wchar_t kSettingsFile[] = L"Settings.dat";

fs::path SpecialFolder(int folder)
{
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, folder | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

void EmptyProfile()
{
    // A fatal log entry aborts the test program, so the deletions below are not reached on a real
    // user's desktop.
    if (!IsOnTestDesktop())
        GTEST_LOG_(FATAL) << "This test empties the user's profile, so it runs only under Tools/desktop.";
    fs::remove_all(OvraApp::DocumentsFolder());
    fs::remove_all(OvraApp::UserDataFolder());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes");
}

bool IsWanted(const fs::path& file, const AppOptions& options)
{
    // The name is relative to the source folder, so only the Ovra.exe at its top passes, and not
    // one in a subfolder.
    if (file.extension() == L".exe")
        return file == kProgramFile;
    // Compares names without extension: Plugins/Songbook.dll is wanted if the list has Songbook.
    // An empty list installs none of these files, while a list not given skips the test.
    if (options.plugins && file.parent_path() == L"Plugins")
        return std::ranges::count(*options.plugins, file.stem().wstring()) > 0;
    return true;
}

void Copy(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    EXPECT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << "Could not install " << from;
}

void SaveScreenshotOfFailure()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string{test->test_suite_name()} + "." + test->name() : "SetUp";
    // Names of parameterized tests contain slashes, which would otherwise be taken for folders.
    std::ranges::replace(name, '/', '-');

    const fs::path folder = BuildFolder().parent_path() / "failures";
    fs::create_directories(folder);
    Screenshot().Save(folder / (name + ".png"));
}

} // namespace

OvraApp::OvraApp(const AppOptions& options) : m_environment(options.environment)
{
    // The order matters: emptying the profile would delete saved settings, and SaveSettings starts
    // from the settings file that Install has copied.
    EmptyProfile();
    Install(options);
    if (!options.settings.empty())
        SaveSettings(options.settings);
}

OvraApp::~OvraApp()
{
    if (!m_process)
        return;
    // Taken before Quit, while the program's windows are still on the screen.
    if (testing::Test::HasFailure())
        SaveScreenshotOfFailure();
    EXPECT_TRUE(Quit());
}

bool OvraApp::Start(const std::vector<std::wstring>& arguments)
{
    m_process.emplace(ProgramFolder() / kProgramFile, arguments, m_environment);
    const auto answers = [this] {
        DWORD_PTR ignored = 0;
        const HWND window = ConfigWindow();
        return window && WaitForInputIdle(m_process->Handle(), 0) == 0 &&
               SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
    };
    // A program that ends early stops the wait at once, and the second IsRunning then turns that
    // into false.
    return WaitUntil([&] { return !IsRunning() || answers(); }) && IsRunning();
}

std::optional<DWORD> OvraApp::Run(const std::vector<std::wstring>& arguments) const
{
    return Process{ProgramFolder() / kProgramFile, arguments, m_environment}.WaitForExit();
}

bool OvraApp::Quit()
{
    if (const HWND window = ConfigWindow())
        PostMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    return WaitForExit();
}

bool OvraApp::WaitForExit()
{
    const std::optional<DWORD> code = GetProcess().WaitForExit();
    // Forgotten whatever the outcome, so that the destructor does not quit it again and Start may
    // follow.
    m_process.reset();
    // An empty code, from a program that did not end in time, also differs from 0 and counts as
    // failure.
    if (code != 0u)
        std::cout << (code ? "The program ended with code " + std::to_string(*code) : "The program did not end")
                  << ".\n";
    return code == 0u;
}

std::vector<HWND> OvraApp::Windows() const
{
    std::vector<HWND> windows = TopWindows();
    // Without a process the id is 0, which matches no window, so the list comes out empty.
    std::erase_if(windows, [id = m_process ? m_process->Id() : 0](HWND window) { return ProcessOf(window) != id; });
    return windows;
}

HWND OvraApp::ConfigWindow() const
{
    HWND window = nullptr;
    // Goes on past windows of the same title that belong to other processes; the search ends with
    // null when none is left.
    do
        window = FindWindowExW(nullptr, window, nullptr, L"Ovra Configuration");
    while (window && !(m_process && ProcessOf(window) == m_process->Id()));
    return window;
}

fs::path OvraApp::DocumentsFolder()
{
    return SpecialFolder(CSIDL_PERSONAL) / L"Ovra";
}

fs::path OvraApp::UserDataFolder()
{
    return SpecialFolder(CSIDL_APPDATA) / L"Quarnel Studios" / L"Ovra";
}

std::wstring OvraApp::SavedSetting(const std::wstring& key)
{
    SettingsDocument document;
    document.Load(UserDataFolder() / kSettingsFile);
    return document.GetValue(key);
}

void OvraApp::SaveSettings(const std::map<std::wstring, std::wstring>& settings) const
{
    const fs::path file = UserDataFolder() / kSettingsFile;
    SettingsDocument document;
    // The first save builds on the shipped settings and later ones on the user's file, so keys not
    // named here keep their values.
    document.Load(fs::exists(file) ? file : ProgramFolder() / kSettingsFile);
    for (const auto& [key, value] : settings)
        document.SetValue(key, value);
    fs::create_directories(UserDataFolder());
    EXPECT_TRUE(document.Save(file));
}

void OvraApp::Install(const AppOptions& options) const
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{options.source})
    {
        const fs::path name = entry.path().lexically_relative(options.source);
        if (entry.is_regular_file() && IsWanted(name, options))
            Copy(entry, m_program / name);
    }
    // These bypass IsWanted, and being copied last they replace a shipped plug-in of the same file
    // name.
    for (const fs::path& plugin : options.extraPlugins)
        Copy(plugin, m_program / L"Plugins" / plugin.filename());
}

} // namespace ovra::test
