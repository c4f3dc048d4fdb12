// The whole program with files on shares that answer late or not at all: what the core says of a file's tags is the
// file's own once it answers, and a file that does not answer takes nothing from the files that do.
#include "Base/Handles.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Player/FileReaders.h"
#include "Remote/Remote.h"
#include "Resources/DialogIds.h"
#include "Support/Desktop.h"
#include "Support/HostTools.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"
#include "Support/Picture.h"
#include "Support/SlowShare.h"

#include <gtest/gtest.h>

#include <optional>

#include <tlhelp32.h>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

// How long the interface may wait for a file that does not answer, on a loaded machine.
constexpr auto kBound = 2500ms;

int CountThreadsOf(DWORD process)
{
    const UniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    THREADENTRY32 thread{.dwSize = sizeof(THREADENTRY32)};
    int count = 0;
    for (bool more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == process;
    return count;
}

class LateShare : public testing::Test
{
protected:
    HWND ShowInfo(const std::wstring& file) const
    {
        m_remote.Tell(msg::kShowFileInfo, file);
        return WaitForWindow(L"File Information");
    }

    static void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }
    static void Type(HWND dialog, int id, const wchar_t* text)
    {
        SendDlgItemMessageW(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    static std::string TagsOf(const std::filesystem::path& song)
    {
        return Python("import mutagen, sys; f = mutagen.File(sys.argv[1], easy=True)\n"
                      "print(end='/'.join(f.get(k, [''])[0] for k in ('title', 'artist', 'album', 'tracknumber')))",
                      {song});
    }

    // The title that a plug-in gets for a file, and whether it came within the time.
    std::pair<std::wstring, bool> TitleWithin(const std::wstring& file, Clock::duration time) const
    {
        const Clock::time_point start = Clock::now();
        LongText title;
        m_remote.Send(msg::Tags::kGetUserString, msg::Tags::kFileName(PathText{file}),
                      msg::Tags::kGetUserString.value(title));
        return {std::wstring{title.View()}, Clock::now() - start < time};
    }

    SlowShares m_shares;
    TempFolder m_music;
    Remote m_remote;
    OvraApp m_app{{.plugins = std::vector<std::wstring>{},
                   .extraPlugins = {Remote::Plugin()},
                   .environment = m_shares.ProgramEnvironment()}};
};

TEST_F(LateShare, ThreeDeadVolumesLeaveALocalFileItsTitleWithinASecondAndTheReadersWithinTheirBound)
{
    std::vector<std::unique_ptr<SlowShare>> dead;
    std::vector<std::wstring> songs;
    for (const wchar_t drive : {L'P', L'Q', L'R'})
    {
        dead.push_back(std::make_unique<SlowShare>(m_shares, std::wstring(1, drive)));
        dead.back()->MapDrive(drive);
        for (std::size_t i = 0; i <= kMaxReadersOfAVolume; ++i)
            songs.push_back(dead.back()->AddSong("Far " + std::to_string(i)));
        dead.back()->Hold();
    }
    const std::filesystem::path local = m_music / "near.mp3";
    Ffmpeg({"-f", "lavfi", "-i", "sine=d=2", "-metadata", "artist=Band", "-metadata", "title=Near", local});
    ASSERT_TRUE(m_app.Start());
    // The program makes some threads of its own after it answers.
    int threads = CountThreadsOf(m_app.GetProcess().Id());
    for (int unchanged = 0; unchanged < 3;)
    {
        PumpFor(300ms);
        const int now = CountThreadsOf(m_app.GetProcess().Id());
        unchanged = now == threads ? unchanged + 1 : 0;
        threads = now;
    }

    for (const std::wstring& song : songs)
        EXPECT_TRUE(TitleWithin(song, kBound).second) << song;
    EXPECT_EQ(TitleWithin(local, 1s), std::pair(std::wstring{L"Band - Near"}, true));
    for (const auto& share : dead)
        EXPECT_GT(share->HeldCalls(), 0) << share->Folder();
    EXPECT_LE(CountThreadsOf(m_app.GetProcess().Id()), threads + static_cast<int>(kMaxReaders));
}

TEST_F(LateShare, TheNowPlayingTitleOfAFileThatAnswersLateBecomesItsRealTitle)
{
    SlowShare share{m_shares, L"music"};
    const std::wstring song = share.AddSong("Late");
    share.Hold();
    ASSERT_TRUE(m_app.Start());
    m_remote.Tell(msg::kLoadFile, song);
    EXPECT_EQ(m_remote.Ask(msg::kGetTrack).View(), L"Ovra [stopped]\n" + std::filesystem::path{song}.stem().wstring());
    EXPECT_GT(share.HeldCalls(), 0);

    share.Lift();
    EXPECT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTrack).View() == L"Ovra [stopped]\nBand - Late"; }));
    EXPECT_TRUE(WaitUntil([&] { return m_remote.LastFileOf(msg::Notify::kTagsChanged) == song; }));
}

TEST_F(LateShare, TheFileInformationOfAFileOnAShareAsleepKeepsItsTagsAndFillsInWhenItWakes)
{
    SlowShare share{m_shares, L"music"};
    const std::filesystem::path song = share.AddSong("Tide", {.track = 4});
    const std::string tags = "Tide/Band/Album/4";
    ASSERT_EQ(TagsOf(song), tags);
    share.Hold();
    ASSERT_TRUE(m_app.Start());

    // What a user would do with a file that seems to have no tags: nothing of it is written.
    HWND dialog = ShowInfo(song);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_INFO_ENABLE_TAGS)), L"Reading the tags...");
    PumpFor(kBound);
    SendDlgItemMessageW(dialog, IDC_INFO_ENABLE_TAGS, BM_CLICK, 0, 0);
    Type(dialog, IDC_INFO_TITLE, L"Ebb");
    Press(dialog, IDOK);
    EXPECT_GT(share.HeldCalls(), 0);
    share.Lift();
    EXPECT_EQ(TagsOf(song), tags);

    // Shown while the share sleeps, the tags come in once it wakes.
    const std::filesystem::path other = share.AddSong("Wave", {.track = 5});
    int heldBefore = share.HeldCalls();
    share.Hold();
    dialog = ShowInfo(other);
    EXPECT_TRUE(WaitUntil([&] { return share.HeldCalls() > heldBefore; }));
    share.LiftAfter(1s);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }));
    Type(dialog, IDC_INFO_TITLE, L"Ebb");
    {
        // The interface waits a quarter of a second for the write, which a loaded machine may take longer for.
        const ExpectedMessageBox notYet{L"has not answered yet", IDOK, ExpectedMessageBox::Comes::Maybe};
        Press(dialog, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    }
    EXPECT_EQ(TagsOf(other), "Ebb/Band/Album/5");

    // A write that the share does not answer in time is not done yet, and is done once it answers.
    dialog = ShowInfo(other);
    heldBefore = share.HeldCalls();
    share.Hold();
    Type(dialog, IDC_INFO_TITLE, L"Flow");
    {
        const ExpectedMessageBox notYet{L"has not answered yet"};
        Press(dialog, IDOK);
        EXPECT_TRUE(notYet.Wait());
    }
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_GT(share.HeldCalls(), heldBefore);
    share.Lift();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(TagsOf(other), "Flow/Band/Album/5");
    EXPECT_EQ(m_remote.LastFileOf(msg::Notify::kTagsChanged), other.wstring());
}

// The player lets the file go for the write; closing the dialog meanwhile must not leave it so, nor lose the news.
// A file whose reading fails, as one that another program holds on a share that answers, is tried again while the
// dialog is open after a pause that grows from a second, not every half a second; its tags come at the next try.
TEST_F(LateShare, TheFileInformationOfAFileThatCannotBeReadTriesItAgainLessAndLessOften)
{
    SlowShare share{m_shares, L"music"};
    const std::filesystem::path song = share.AddSong("Tide");
    ASSERT_TRUE(m_app.Start());
    auto lock = std::make_optional<UniqueHandle>(
        CreateFileW(song.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(*lock);
    const int before = share.Calls();
    const HWND dialog = ShowInfo(song);
    const HWND enableTags = GetDlgItem(dialog, IDC_INFO_ENABLE_TAGS);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(enableTags) == L"The tags could not be read yet."; }))
        << TextOf(enableTags);
    const int firstTry = share.Calls() - before;
    ASSERT_GT(firstTry, 0) << "the reading reached the share";

    // Tries at 1 and 3 s after the first, and then 7 s.
    const int start = share.Calls();
    PumpFor(6s);
    const int tries = share.Calls() - start;
    std::printf("calls of the first try: %d; of 6 s after it: %d\n", firstTry, tries);
    EXPECT_LE(tries, 3 * firstTry);
    EXPECT_EQ(TextOf(enableTags), L"The tags could not be read yet.");

    lock.reset();
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }, 5s));
    Press(dialog, IDCANCEL);
}

TEST_F(LateShare, AWriteStillOutWhenTheFileInformationIsClosedIsEndedOnceTheShareAnswers)
{
    SlowShare share{m_shares, L"music"};
    const std::filesystem::path song = share.AddSong("Tide", {.track = 4, .seconds = 120});
    ASSERT_TRUE(m_app.Start());
    m_remote.Tell(msg::kLoadFile, song.wstring());
    m_remote.Send(msg::kPlay);
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) > 1000; }));

    struct Case
    {
        bool readOnly;
        const wchar_t* title;
        std::string tags;
    };
    for (const auto& [readOnly, title, tags] :
         {Case{false, L"Flow", "Flow/Band/Album/4"}, Case{true, L"Ebb", "Flow/Band/Album/4"}})
    {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        const HWND dialog = ShowInfo(song);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }));
        const int heldBefore = share.HeldCalls();
        share.Hold();
        SetFileAttributesW(song.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
        Type(dialog, IDC_INFO_TITLE, title);
        {
            const ExpectedMessageBox notYet{L"has not answered yet"};
            Press(dialog, IDOK);
            EXPECT_TRUE(notYet.Wait());
        }
        EXPECT_GT(share.HeldCalls(), heldBefore);
        Press(dialog, IDCANCEL);
        ASSERT_FALSE(IsWindow(dialog));

        const int heard = m_remote.Count(msg::Notify::kTagsChanged);
        std::optional<ExpectedMessageBox> failure;
        if (readOnly)
            failure.emplace(L"Unable to write to");
        share.Lift();
        EXPECT_TRUE(WaitUntil([&] { return m_remote.Count(msg::Notify::kTagsChanged) > heard; }));
        EXPECT_EQ(TagsOf(song), tags);
        EXPECT_EQ(m_remote.Ask(msg::kGetTrack).View(), L"Ovra\nBand - Flow");
        const int position = m_remote.Ask(msg::kGetTime);
        EXPECT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) > position + 500; }));
        if (failure)
        {
            EXPECT_TRUE(failure->Wait());
        }
    }
    SetFileAttributesW(song.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A dialog opened on the file meanwhile shows what is known of it, which the write is about to replace: a second edit
// there would write the old tags back over the first.
TEST_F(LateShare, TheFileInformationOpenedWhileAWriteIsOutSaysSoAndThenShowsWhatWasWritten)
{
    SlowShare share{m_shares, L"music"};
    const std::filesystem::path song = share.AddSong("Tide", {.track = 4});
    ASSERT_TRUE(m_app.Start());
    HWND dialog = ShowInfo(song);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }));
    share.Hold();
    const int calls = share.Calls();
    Type(dialog, IDC_INFO_ARTIST, L"Choir");
    {
        const ExpectedMessageBox notYet{L"has not answered yet"};
        Press(dialog, IDOK);
        EXPECT_TRUE(notYet.Wait());
    }
    EXPECT_GT(share.Calls(), calls);
    Press(dialog, IDCANCEL);
    ASSERT_FALSE(IsWindow(dialog));

    dialog = ShowInfo(song);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_INFO_ENABLE_TAGS)), L"Writing the tags...");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)), L"");
    for (const int id : {IDC_INFO_TITLE, IDC_INFO_ARTIST, IDOK})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;

    share.Lift();
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Choir"; }));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    Type(dialog, IDC_INFO_TITLE, L"Flow");
    Press(dialog, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(TagsOf(song), "Flow/Choir/Album/4");
}

// A write still out at the close is waited for as long as a reading is, and made if the share answers meanwhile. One
// that has not answered by then is told of, and is not made later in the end, when it could be cut off half way.
TEST_F(LateShare, AWriteStillOutAtTheCloseIsMadeIfTheShareAnswersInTimeAndOtherwiseToldOf)
{
    SlowShare share{m_shares, L"music"};
    const std::filesystem::path song = share.AddSong("Tide", {.track = 4});
    const auto files = [&] { return std::distance(std::filesystem::directory_iterator{share.Folder()}, {}); };
    const auto filesBefore = files();
    const auto closeWithAWriteOut = [&](const wchar_t* title) {
        ASSERT_TRUE(m_app.Start());
        const HWND dialog = ShowInfo(song);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }));
        share.Hold();
        const int calls = share.Calls();
        Type(dialog, IDC_INFO_TITLE, title);
        {
            const ExpectedMessageBox notYet{L"has not answered yet"};
            Press(dialog, IDOK);
            EXPECT_TRUE(notYet.Wait());
        }
        EXPECT_GT(share.Calls(), calls);
        PostMessageW(GetWindow(m_app.ConfigWindow(), GW_OWNER), WM_CLOSE, 0, 0);
    };

    closeWithAWriteOut(L"Flow");
    share.LiftAfter(1s);
    EXPECT_TRUE(m_app.WaitForExit());
    EXPECT_EQ(TagsOf(song), "Flow/Band/Album/4");

    m_remote.SlowItsEnd(3s);
    {
        const ExpectedMessageBox notWritten{L"did not answer before Ovra closed"};
        closeWithAWriteOut(L"Ebb");
        EXPECT_NE(notWritten.Text().find(song.wstring()), std::wstring::npos) << notWritten.Text();
    }
    share.Lift(); // while the program is still ending
    EXPECT_TRUE(m_app.WaitForExit());
    EXPECT_EQ(TagsOf(song), "Flow/Band/Album/4");
    EXPECT_EQ(files(), filesBefore);
}

// The cover beside a file whose tags are known, in a folder that does not answer yet.
TEST_F(LateShare, TheFileInformationShowsTheCoverOfAShareAsleepOnceItWakes)
{
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    SlowShare share{m_shares, L"music"};
    const std::filesystem::path green = m_music / "green.png";
    Ffmpeg({"-f", "lavfi", "-i", "color=0x00C800:s=64x64", "-frames:v", 1, green});
    share.Write("cover.png", ReadBytes(green));
    const std::filesystem::path song = share.AddSong("Tide");
    ASSERT_TRUE(m_app.Start());
    ASSERT_EQ(TitleWithin(song, 5s).first, L"Band - Tide");

    share.Hold();
    const HWND dialog = ShowInfo(song);
    ASSERT_TRUE(dialog);
    const HWND picture = GetDlgItem(dialog, IDC_INFO_PICTURE);
    const auto covered = [&] { return Screenshot(picture).Count(kGreen, 8) > 2000; };
    PumpFor(1s);
    EXPECT_FALSE(covered());
    EXPECT_GT(share.HeldCalls(), 0);
    share.Lift();
    EXPECT_TRUE(WaitUntil(covered, 5s)) << "The cover did not show.";
}

} // namespace
} // namespace ovra::test
