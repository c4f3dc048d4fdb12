// The program's own files as an editor, a disk or a sync tool may leave them: whatever can be read is kept, and the
// program still shows itself.
#include "Base/Encoding.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Support/Desktop.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <chrono>
#include <map>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;

// The last part of such a key is the attribute's name in the saved file and the parts before it
// are nested elements, so this one is stored as Volume="0.25", which the tests search for.
const std::wstring kVolume = L"Ovra.Core.Settings.Volume";
const std::wstring kPlayerLeft = L"Ovra.Components.frontpanel.Settings.Window.x";

fs::path SettingsFile()
{
    return OvraApp::UserDataFolder() / L"Settings.dat";
}

// As an editor saves "Unicode": UTF-16, little-endian, with its mark.
std::string AsUtf16(std::string_view utf8)
{
    // The mark goes in as raw bytes because the loop below only adds converted units, low byte
    // first: the letter V (0x0056) becomes 56 00.
    std::string bytes = "\xFF\xFE";
    // The UTF-8 mark is cut off by its length without a look, so the text handed in must begin
    // with it; otherwise its first characters would be lost.
    for (const wchar_t unit : Utf8ToWide(utf8.substr(kUtf8Mark.size())))
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

// Waits for both windows in turn, so it can be called straight after a start. The caption with "0
// files" also demands that the playlist came up empty.
bool ShowsPlayerAndPlaylist()
{
    // The class alone does not tell the player apart: a window of the same class with the plain
    // title "Ovra" is passed over.
    const auto player = [](HWND window) { return ClassOf(window) == L"PrismWndClass" && TextOf(window) != L"Ovra"; };
    return WaitForWindow(player) && WaitForWindow(L"Playlist - 0 files");
}

// The program writes its own file in a first run, the file is damaged while nothing runs, and a
// second run must read it. What that run writes back on quitting shows what it understood, since a
// value it missed is saved as the default.
TEST(DamagedFiles, SettingsSavedAsUtf16OrCutInHalfKeepWhatCanBeReadAndShowTheWindows)
{
    struct Case
    {
        const char* name;
        std::string (*damage)(const std::string&);
        const wchar_t* volume;     // the one stored, unless it was damaged
        const wchar_t* playerLeft; // the one stored, unless it lies in what cannot be read
        // True if nothing is lost in reading, in which case no copy of the file is to be kept
        // aside.
        bool whole;
    };
    // A volume of 1.00 and a left edge of 160 are what a run without stored values saves. The half
    // file keeps the volume, which lies in its first half, but loses the player's place: hence
    // 0.25 beside 160.
    const Case cases[] = {
        {"UTF-16", [](const std::string& bytes) { return AsUtf16(bytes); }, L"0.25", L"200", true},
        {"cut in half", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }, L"0.25", L"160",
         false},
        {"NUL bytes over a value",
         [](const std::string& bytes) {
             // Volume=" takes 8 characters and "0." two more, so offset 10 is the 2 of 0.25, and
             // the two digits are overwritten in place. The NULs come from a string with a count,
             // since a plain literal of them would be taken as empty.
             return std::string{bytes}.replace(bytes.find("Volume=\"0.25\"") + 10, 2, std::string(2, '\0'));
         },
         L"1.00", // as for a new user, not the "0." that is left
         L"200", false},
        {"only its mark and a comment", [](const std::string&) { return std::string{kUtf8Mark} + "\r\n// <Ovra>\r\n"; },
         L"1.00", L"160", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        OvraApp app{{.settings = {{kVolume, L"0.25"}, {kPlayerLeft, L"200"}}}};
        ASSERT_TRUE(app.Start() && app.Quit());
        const std::string saved = ReadBytes(SettingsFile());
        // This guards two cases: the volume must lie in the half that is kept, and it must be
        // there at all for the replacement to find it. A missing text gives npos, which is larger
        // than any half and fails here too.
        ASSERT_LT(saved.find("Volume=\"0.25\""), saved.size() / 2);
        const std::string damaged = test.damage(saved);
        WriteBytes(SettingsFile(), damaged);

        ASSERT_TRUE(app.Start());
        EXPECT_TRUE(ShowsPlayerAndPlaylist());
        ASSERT_TRUE(app.Quit());
        // Read only after the quit, so that the value comes from the file the second run wrote and
        // not from the damaged one.
        EXPECT_EQ(OvraApp::SavedSetting(kVolume), test.volume);
        EXPECT_EQ(OvraApp::SavedSetting(kPlayerLeft), test.playerLeft);
        // The copy is compared byte for byte with the damaged file, so it must be taken before the
        // program saves over the original.
        const fs::path kept = OvraApp::UserDataFolder() / L"Settings.damaged.dat";
        if (test.whole)
            EXPECT_FALSE(fs::exists(kept)) << "a file read whole is not kept aside";
        else
            EXPECT_EQ(ReadBytes(kept), damaged);
    }
}

// As a sync or backup tool holds it, sharing nothing.
TEST(DamagedFiles, ASettingsFileHeldByAnotherProgramShowsTheWindowsAndIsLeftAsItWas)
{
    OvraApp app{{.settings = {{kVolume, L"0.25"}}}};
    ASSERT_TRUE(app.Start() && app.Quit());
    const std::string saved = ReadBytes(SettingsFile());
    ASSERT_NE(saved.find("Volume=\"0.25\""), std::string::npos);

    {
        // A share mode of 0 makes any other attempt to open the file for reading or writing fail
        // for as long as this handle lives.
        const UniqueHandle held{
            CreateFileW(SettingsFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        ASSERT_TRUE(held);
        // Set up before the start, because the box may come while the program is still starting.
        const ExpectedMessageBox told{L"could not read its settings"};
        ASSERT_TRUE(app.Start());
        EXPECT_TRUE(told.Wait());
        EXPECT_TRUE(ShowsPlayerAndPlaylist());
        // The quit belongs inside the block: the file is still held when the program ends, so that
        // moment is covered as well as the start.
        ASSERT_TRUE(app.Quit());
    }
    // Reading has to wait until the block has closed the handle, since the test's own attempt
    // would be refused as well.
    EXPECT_EQ(ReadBytes(SettingsFile()), saved);
    EXPECT_FALSE(fs::exists(OvraApp::UserDataFolder() / L"Settings.damaged.dat"));
}

// The count in the file is wrong on purpose: entries 0 to 39 exist while Count says 5. A reader
// that trusted it would show 5 rows and, on saving, lose the other 35.
TEST(DamagedFiles, ALibraryWhoseCountSaysFiveKeepsAllFortyPlaylists)
{
    const TempFolder lists;
    // The library's window has to be visible, as its list box is where the rows are counted.
    OvraApp app{{.settings = {{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}}}};
    SettingsDocument library;
    for (int i = 0; i < 40; ++i)
    {
        const fs::path list = lists / (L"List " + std::to_wstring(i) + L".m3u");
        WriteBytes(list, "#EXTM3U\r\n");
        library.SetValue(L"Library.Playlists." + std::to_wstring(i) + L".Filename", list.wstring());
    }
    library.SetValue(L"Library.Playlists.Count", L"5");
    const fs::path file = OvraApp::UserDataFolder() / L"Library.dat";
    ASSERT_TRUE(library.Save(file));

    ASSERT_TRUE(app.Start());
    const HWND rows = FindControlOfClass(WaitForWindow(L" Simple Library"), L"ListBox");
    EXPECT_TRUE(WaitUntil([&] { return ListBox_GetCount(rows) == 40; })) << ListBox_GetCount(rows);
    ASSERT_TRUE(app.Quit());
    ASSERT_TRUE(library.Load(file));
    // The file is loaded again after the quit, which shows that the program wrote back the number
    // of entries it found.
    EXPECT_EQ(library.GetValue(L"Library.Playlists.Count"), L"40");
}

// A disk or a sync tool that stops a few bytes short, or changes one in an end: the user's volume and window places
// stay, and the file is kept aside.
TEST(DamagedFiles, SettingsCutByAFewBytesOrWithAnEndChangedKeepTheVolumeAndWindowPlaces)
{
    // The volume and the player's left edge differ from the defaults 1.00 and 160, so a value that
    // was lost and replaced cannot pass for one that was kept.
    const std::map<std::wstring, std::wstring> places = {
        {kVolume, L"0.37"},
        {kPlayerLeft, L"200"},
        {L"Ovra.Components.frontpanel.Settings.Window.y", L"100"},
        {L"Ovra.Components.songbook.Settings.Window.x", L"300"},
        {L"Ovra.Components.songbook.Settings.Window.y", L"420"},
    };
    // The first case takes the last bytes of the file. The second changes offset 4 of the first
    // "</Components>", the m, which gives "</Coxponents>", an end that no longer matches its
    // start.
    const struct
    {
        const char* name;
        std::string (*damage)(const std::string&);
    } cases[] = {
        {"cut by 5 bytes", [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 5); }},
        {"a letter of an end changed",
         [](const std::string& bytes) { return std::string{bytes}.replace(bytes.find("</Components>") + 4, 1, "x"); }},
    };
    for (const auto& [name, damage] : cases)
    {
        SCOPED_TRACE(name);
        OvraApp app{{.settings = places}};
        ASSERT_TRUE(app.Start() && app.Quit());
        const std::string damaged = damage(ReadBytes(SettingsFile()));
        WriteBytes(SettingsFile(), damaged);

        ASSERT_TRUE(app.Start());
        EXPECT_TRUE(ShowsPlayerAndPlaylist());
        ASSERT_TRUE(app.Quit());
        for (const auto& [key, value] : places)
            EXPECT_EQ(OvraApp::SavedSetting(key), value) << WideToUtf8(key);
        EXPECT_EQ(ReadBytes(OvraApp::UserDataFolder() / L"Settings.damaged.dat"), damaged);
    }
}

// Reading such a library costs no more than reading it whole.
TEST(DamagedFiles, ALibraryOfTenThousandPlaylistsCutInsideItsEndShowsAtOnceAndKeepsThemAll)
{
    constexpr int kPlaylists = 10'000;
    const TempFolder lists;
    OvraApp app{{.settings = {{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}}}};
    SettingsDocument library;
    // A playlist that has gone keeps its row, so the files need not be there.
    for (int i = 0; i < kPlaylists; ++i)
    {
        const fs::path list = lists / (L"List " + std::to_wstring(i) + L".m3u");
        library.SetValue(L"Library.Playlists." + std::to_wstring(i) + L".Filename", list.wstring());
    }
    library.SetValue(L"Library.Playlists.Count", std::to_wstring(kPlaylists));
    const fs::path file = OvraApp::UserDataFolder() / L"Library.dat";
    ASSERT_TRUE(library.Save(file));
    const std::string written = ReadBytes(file);
    // Five characters of the last end remain, "</Pla", and all that followed it is gone. The
    // entries stand before that point, so none of them is itself damaged.
    WriteBytes(file, written.substr(0, written.rfind("</Playlists>") + 5));

    // The time covers the start, the reading of the library and the coming of all three windows,
    // but not the filling of the list, which is waited for separately below.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(app.Start());
    const HWND shelf = WaitForWindow(L" Simple Library");
    EXPECT_TRUE(ShowsPlayerAndPlaylist());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    const HWND rows = FindControlOfClass(shelf, L"ListBox");
    EXPECT_TRUE(WaitUntil([&] { return ListBox_GetCount(rows) == kPlaylists; })) << ListBox_GetCount(rows);
    ASSERT_TRUE(app.Quit());
    ASSERT_TRUE(library.Load(file));
    EXPECT_EQ(library.GetValue(L"Library.Playlists.Count"), std::to_wstring(kPlaylists));
    // The node holds one child for each playlist and one for Count, 10,001 in all.
    EXPECT_EQ(library.NodesAt(L"Library.Playlists").front()->GetChildren().size(), kPlaylists + 1u);
}

} // namespace
} // namespace ovra::test
