/*
 * Sends messages to a running core and checks what it answers about tags, lengths, album art, hot
 * keys and windows, and what it reports to a messenger. SetUp starts a new core for each test.
 * Answers come back through references passed along in the message, so a variable that the core
 * leaves alone keeps its starting value; some tests choose that value to tell silence from an
 * answer. What the core does on other threads is waited for with BeatUntil, which keeps sending
 * the player's update message meanwhile.
 */
#include "CoreFixture.h"

#include "Config/OvraConfigWindow.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Player/TagClient.h"
#include "Support/StalledShare.h"

#include <optional>
#include <thread>

namespace ovra::test {
namespace {

class CoreMessages : public CoreFixture
{
protected:
    void SetUp() override { Start(); }

    // The core writes its answer into value, which stays empty or 0 if nothing is written. The
    // temporary path lives until Send has returned.
    template <typename T>
    T Tag(const ValueAction<T>& action, std::wstring_view file) const
    {
        T value{};
        m_host.Send(action, msg::Tags::kFileName(PathText{file}), action.value(value));
        return value;
    }

    // The width of the picture, or 0. A folder is searched on a worker, which a loaded machine may keep past the first
    // wait: it is asked again while the core says it is still searching, as the interface does.
    template <typename... T>
    long AlbumArt(ovra::Argument<T>... source) const
    {
        using namespace msg::GetAlbumArt;
        long width = 0;
        const bool answered = BeatUntil([&] {
            // Made anew in each round, so the picture from an earlier answer is freed before the
            // next question.
            UniqueBitmap bitmap;
            bool searching = false;
            width = 0;
            m_host.Send(kAction, source..., kDC(HDC{}), kBitmap(*bitmap.put()), kWidth(width), kHeight(0L),
                        kSearching(searching));
            // A width without a bitmap does not count as a picture.
            if (!bitmap)
                width = 0;
            return !searching;
        });
        EXPECT_TRUE(answered) << "The search for the album art did not come back.";
        return width;
    }
};

TEST_F(CoreMessages, TagsComeFromMemoryForTheLoadedFileAndFromDiskForOthers)
{
    const std::wstring song = MakeSong();
    EXPECT_EQ(Tag(msg::Tags::kGetArtist, song).View(), L"Band");
    EXPECT_EQ(Tag(msg::Tags::kGetAlbum, song).View(), L"Album");
    EXPECT_EQ(Tag(msg::Tags::kGetGenre, song).View(), L"Rock");
    EXPECT_EQ(Tag(msg::Tags::kGetYear, song), 1999);
    EXPECT_EQ(Tag(msg::Tags::kGetNumber, song), 7);
    // This file does not exist, so the title is made from its name: only the last extension goes,
    // and the dot in the folder's name does no harm. An address, as on the next line, stays whole.
    EXPECT_EQ(Tag(msg::Tags::kGetTitle, L"C:\\v1.0\\No such.file.mp3").View(), L"No such.file");
    EXPECT_EQ(Tag(msg::Tags::kGetTitle, L"http://radio.example.org/").View(), L"http://radio.example.org/");
    // The setting -map_metadata -1 drops the tags, which leaves a readable file with no title of
    // its own.
    Ffmpeg({"-i", song, "-t", 1, "-map_metadata", -1, m_folder / "Untagged.flac"});
    EXPECT_EQ(Tag(msg::Tags::kGetTitle, (m_folder / "Untagged.flac").native()).View(), L"Untagged");

    m_host.Tell(msg::kLoadFile, song);
    // With the file gone from the disk, the answer below has to come from memory. The lower-case
    // path shows that the loaded file is recognised in any case.
    ASSERT_TRUE(DeleteFileW(song.c_str()));
    EXPECT_EQ(Tag(msg::Tags::kGetUserString, ToLower(song)).View(), L"Band - Song");
}

// A sender that passes "readpending" learns whether an answer is the file's own; the now-playing record takes the
// file's own once it comes.
TEST_F(CoreMessages, AFileStillBeingReadIsAnsweredWithItsNameAndSaysSo)
{
    struct Answers
    {
        std::wstring title, userString, artist;
        int length = -1;
        // They start as true, so a false can only have been written by the core.
        bool tagsPending = true, userStringPending = true, lengthPending = true;

        bool operator==(const Answers&) const = default;
    };
    const auto ask = [&](const std::wstring& file) {
        Answers answers;
        TagText title, artist;
        LongText userString;
        PathText name{file};
        m_host.Send(msg::Tags::kGetTitle, msg::Tags::kFileName(name), msg::Tags::kGetTitle.value(title),
                    msg::kReadPending(answers.tagsPending));
        m_host.Send(msg::Tags::kGetArtist, msg::Tags::kFileName(name), msg::Tags::kGetArtist.value(artist));
        m_host.Send(msg::Tags::kGetUserString, msg::Tags::kFileName(name), msg::Tags::kGetUserString.value(userString),
                    msg::kReadPending(answers.userStringPending));
        m_host.Send(msg::GetLength::kAction, msg::GetLength::kFileName(name), msg::GetLength::kLength(answers.length),
                    msg::kReadPending(answers.lengthPending));
        answers.title = title.View();
        answers.artist = artist.View();
        answers.userString = userString.View();
        // Cut to whole seconds, since an encoded file may be slightly longer than asked: 30,040 ms
        // becomes 30,000. An untouched -1 becomes 0 as well.
        answers.length = answers.length / 1000 * 1000;
        return answers;
    };
    const std::wstring song = MakeSong();
    // Held in an optional so that the share can be ended in the middle of the test. Its path is
    // copied below because it is still needed after that.
    auto share = std::make_optional<StalledShare>(3);
    const std::wstring stalled = share->Path();
    EXPECT_EQ(ask(song), (Answers{L"Song", L"Band - Song", L"Band", 30'000, false, false, false}));
    // While the reading hangs, title and user string are the file name without its extension, the
    // artist is empty, the length is 0 and all three flags stay true.
    EXPECT_EQ(ask(stalled), (Answers{L"song", L"song", L"", 0, true, true, true}));

    m_host.Tell(msg::kLoadFile, stalled);
    EXPECT_EQ(ask(stalled), (Answers{L"song", L"song", L"", 0, true, true, true}));
    // Its reading fails, which is no answer either: the file is still to be asked about.
    share.reset();
    EXPECT_TRUE(BeatUntil([&] { return HasTagReadingFailed(stalled); }));
    EXPECT_EQ(ask(stalled), (Answers{L"song", L"song", L"", 0, true, true, true}));
    EXPECT_TRUE(m_core->GetNowPlaying().AreTagsPending());
}

// The widths name the sources: 1 is the picture inside the song, 2 the one passed in memory, 3 the
// file in the folder.
TEST_F(CoreMessages, AlbumArtComesFromTheTagsThenFromMemoryThenFromTheFolder)
{
    using namespace msg::GetAlbumArt;
    const auto draw = [&](const char* name, const char* size) {
        RunTool({"convert", "-size", size, "xc:red", m_folder / name});
        return m_folder / name;
    };
    const std::wstring song = m_folder / "pictured.mp3";
    // Copies the sound and adds the picture as a second stream, which becomes the cover in the
    // song's tags.
    Ffmpeg({"-i", MakeSong(), "-i", draw("inner.png", "1x1"), "-map", 0, "-map", 1, "-c", "copy", song});
    std::string given = ReadBytes(draw("given.png", "2x2"));
    const auto size = static_cast<unsigned>(given.size());
    draw("Album.png", "3x3");

    EXPECT_EQ(AlbumArt(), 0);
    // Memory without a size is passed over, and the search goes on to the folder.
    EXPECT_EQ(AlbumArt(kFileName(PathText{song}), kMemory(given.data())), 3);
    EXPECT_EQ(AlbumArt(kFileName(PathText{song}), kMemory(given.data()), kMemorySize(unsigned{size})), 2);
    // Four bytes are no whole picture. The answer is then 0, without falling back to the folder's
    // picture.
    EXPECT_EQ(AlbumArt(kFileName(PathText{song}), kMemory(given.data()), kMemorySize(4u)), 0);
    m_host.Tell(msg::kLoadFile, song);
    // The same request gave 2 before the song was loaded; the picture in the tags comes first once
    // it is.
    EXPECT_EQ(AlbumArt(kFileName(PathText{song}), kMemory(given.data()), kMemorySize(unsigned{size})), 1);
}

TEST_F(CoreMessages, WorkersAreAnsweredWhileTheInterfaceThreadChangesEverything)
{
    const std::wstring songs[] = {MakeSong("a.mp3"), MakeSong("b.mp3")};
    std::atomic<int> rounds = 0;
    const auto work = [&](std::stop_token stop, int index) {
        for (int count = 0; !stop.stop_requested(); ++count, ++rounds)
        {
            // Each worker has keys of its own, so it must read back exactly what it has just
            // written. The remainder limits them to 50 keys a worker, which are then overwritten
            // again and again.
            const std::wstring key = L"Worker.N" + std::to_wstring(index) + L".V" + std::to_wstring(count % 50);
            m_host.SetSetting(key, std::to_wstring(count));
            EXPECT_EQ(m_host.GetSetting(key), std::to_wstring(count));
            EXPECT_EQ(Tag(msg::Tags::kGetUserString, songs[count % 2]).View(), L"Band - Song");

            int length = 0;
            m_host.Send(msg::GetLength::kAction, msg::GetLength::kFileName(PathText{songs[index]}),
                        msg::GetLength::kLength(length));
            EXPECT_NEAR(length, 30'000, 100);
        }
    };
    // Declared after everything the workers use: at the end of the test the threads are asked to
    // stop and joined before songs, rounds and work are destroyed.
    const std::jthread workers[] = {std::jthread{work, 0}, std::jthread{work, 1}};
    // Goes on until both are reached, 20 tracks here and 200 rounds by the workers together, so
    // that a slow worker still overlaps with the changes.
    for (int track = 0; track < 20 || rounds < 200; ++track)
    {
        m_host.Tell(msg::kLoadFile, songs[track % 2]);
        m_host.Send(msg::kPlay);
        m_host.Send(msg::kPlayerUpdate);
        m_core->RescanPlugins();
        m_core->SaveSettingsFile();
    }
}

TEST_F(CoreMessages, AHotKeyIsAddedOnlyWithAllItsParameters)
{
    using namespace msg::AddHotKey;
    // Takes the last parameter separately, so that the same message can be sent with and without
    // kActive.
    const auto add = [&](auto... last) {
        m_host.Send(kAction, kKeyAction(msg::kNext.AsWord()), kDestination(Identifier{L"list"}.AsWord()),
                    kAssignedModifier(1u), kAssignedVirtualKey(65u), kAssignedExtendedKey(false), kDefaultModifier(4u),
                    kDefaultVirtualKey(66u), kDefaultExtendedKey(false), kDescription(LabelText{L"Next"}), last...);
        return m_core->GetHotKeys().Find(msg::kNext, Identifier{L"list"});
    };
    EXPECT_EQ(add(), nullptr);
    const HotKey* key = add(kActive(true));
    ASSERT_NE(key, nullptr);
    // Modifier 1 is MOD_ALT and 65 the key A; 4 is MOD_SHIFT and 66 the key B. Different pairs
    // show that assigned and default keys are not mixed up.
    EXPECT_EQ(FormatKeyText(key->GetAssignedKeys()), L"Alt + A");
    EXPECT_EQ(FormatKeyText(key->GetDefinition().defaultKeys), L"Shift + B");
}

TEST_F(CoreMessages, AClosedWindowIsCountedButNotHandedOut)
{
    const auto windowAt = [&](int index) {
        // Starts as a window that is not the one asked for, so a null written by the core differs
        // from no answer.
        OvraWindow* window = &m_core->GetConfigWindow();
        m_host.Send(msg::GetModelessWindow::kAction, msg::GetModelessWindow::kIndex(index),
                    msg::GetModelessWindow::kWindow(window));
        return window;
    };
    // The count before the box is created is also the index the box will get.
    const int index = m_host.Ask(msg::kGetModelessWindowCount);
    OvraAboutDlg box{*m_core};
    box.Create(false, false);
    EXPECT_EQ(windowAt(index), &box);

    box.Close();
    // The closed box keeps its place, so the indexes of other windows do not move: its index gives
    // null, while an index outside the list leaves the variable as it was.
    EXPECT_EQ(m_host.Ask(msg::kGetModelessWindowCount), index + 1);
    EXPECT_EQ(windowAt(index), nullptr);
    EXPECT_EQ(windowAt(index + 1), &m_core->GetConfigWindow());
    EXPECT_EQ(windowAt(-1), &m_core->GetConfigWindow());
}

// A later start would hand its files to a playlist that is gone.
TEST_F(CoreMessages, AnInstanceThatIsEndingIsNotFoundByALaterOne)
{
    // Checked first, so that the failed search after the kill means something. The class #32770 is
    // that of Windows dialogs.
    EXPECT_TRUE(FindWindowW(L"#32770", L"Ovra Configuration"));
    m_host.Send(msg::kKill);
    EXPECT_FALSE(FindWindowW(L"#32770", L"Ovra Configuration"));
}

std::vector<std::wstring> g_reports;

LRESULT CALLBACK MessengerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // For other messages lParam is no COPYDATASTRUCT, so the message must be tested before block
    // is read. The size is in bytes and includes the terminator: 10 bytes are five characters,
    // four of them text. The text is copied because it is valid only during the call.
    if (message == WM_COPYDATA && block->dwData == 0x547)
        g_reports.emplace_back(static_cast<const wchar_t*>(block->lpData), block->cbData / sizeof(wchar_t) - 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(CoreMessages, TheMessengerHearsWhatPlaysAndIsClearedAtTheEnd)
{
    const WNDCLASSW windowClass{.lpfnWndProc = MessengerProc, .lpszClassName = L"MsnMsgrUIManager"};
    RegisterClassW(&windowClass);
    const UniqueWindow messenger{
        CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)};

    m_host.Tell(msg::kLoadFile, MakeSong());
    // Drops whatever loading has reported, so that only the reports from play onwards are
    // compared.
    g_reports.clear();
    m_host.Send(msg::kPlay);
    // Stopped here and not in the destructor, so that the last report arrives while the
    // messenger's window exists and before the comparison.
    Stop();
    // In these raw strings \0 is a backslash and a zero, not a terminator. The digit after Music\0
    // is 1 for a playing track and 0 for the clearing report.
    EXPECT_EQ(g_reports, (std::vector<std::wstring>{LR"(Ovra\0Music\01\0{0} - {1}\0Song\0Band\0Album\0)",
                                                    LR"(Ovra\0Music\00\0)"}));
}

} // namespace
} // namespace ovra::test
