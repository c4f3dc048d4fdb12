#include "Base/Encoding.h"
#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Session/LoaderThread.h"
#include "SongbookRig.h"
#include "Support/HostTools.h"
#include "Support/Input.h"
#include "Support/MessageBoxes.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovra::test {
namespace {

namespace Drop = msg::DragDrop;

// Files whose reading in the core is still under way until they are woken: meanwhile the core answers their file name
// and no length, and says that the answer is not the file's own.
struct SlowReadings
{
    std::mutex lock;
    Texts slow;
    Texts failing;              // of the slow ones, those whose last reading could not read them
    unsigned volumeAnswers = 0; // grows as the slow files answer, as the core counts its readings
    int volumeQuestions = 0;    // how often that count was asked for
    int lengthQuestions = 0;    // of any file
    std::chrono::steady_clock::time_point lastLengthQuestion;
    std::vector<std::pair<std::wstring, std::chrono::steady_clock::time_point>> asked; // for the length of a slow file

    bool IsPending(std::wstring_view path)
    {
        const std::lock_guard guard{lock};
        return std::ranges::find_if(slow, [&](const std::wstring& file) { return EqualsNoCase(file, path); }) !=
               slow.end();
    }

    void Wake()
    {
        const std::lock_guard guard{lock};
        slow.clear();
        ++volumeAnswers;
    }

    // When the length of the file was asked for while it was slow.
    std::vector<std::chrono::steady_clock::time_point> Asked(std::wstring_view path)
    {
        const std::lock_guard guard{lock};
        std::vector<std::chrono::steady_clock::time_point> times;
        for (const auto& [file, time] : asked)
        {
            if (file == path)
                times.push_back(time);
        }
        return times;
    }
};

struct SongbookLateAnswers : testing::Test, SongbookRig
{
    SongbookLateAnswers()
    {
        host.On(msg::Tags::kGetUserString, [readings = readings](const ComponentMessage& message) {
            const std::wstring_view path = message.FindParameter(msg::Tags::kFileName)->View();
            const bool pending = readings->IsPending(path);
            const std::wstring name{FileNameOf(WithoutExtension(path))};
            message.Answer(msg::Tags::kGetUserString.value, LongText{pending ? name : L"[" + name + L"]"});
            message.Answer(msg::kReadPending, pending);
        });
        host.On(msg::GetLength::kAction, [readings = readings](const ComponentMessage& message) {
            const std::wstring_view path = message.FindParameter(msg::GetLength::kFileName)->View();
            const bool pending = readings->IsPending(path);
            {
                const std::lock_guard guard{readings->lock};
                ++readings->lengthQuestions;
                readings->lastLengthQuestion = std::chrono::steady_clock::now();
                if (pending)
                    readings->asked.emplace_back(path, std::chrono::steady_clock::now());
            }
            message.Answer(msg::GetLength::kLength, pending ? 0 : 60'900);
            message.Answer(msg::kReadPending, pending);
        });
        host.On(msg::GetVolumeAnswers::kAction, [readings = readings](const ComponentMessage& message) {
            const std::lock_guard guard{readings->lock};
            ++readings->volumeQuestions;
            message.Answer(msg::GetVolumeAnswers::kCount, readings->volumeAnswers);
            const std::wstring_view path = message.FindParameter(msg::GetVolumeAnswers::kFileName)->View();
            message.Answer(msg::GetVolumeAnswers::kFailed,
                           std::ranges::find_if(readings->failing, [&](const auto& file) {
                               return EqualsNoCase(file, path);
                           }) != readings->failing.end());
        });
    }

    // Lists entries of a share whose files do not answer, and waits until each has been asked about once.
    void ListSlowEntries(int count)
    {
        std::string list;
        for (int i = 0; i < count; ++i)
        {
            list += "s" + std::to_string(i) + ".mp3\n";
            MakeSlow(PathOf(L"s" + std::to_wstring(i)));
        }
        Start();
        Open(music.Write(L"many.m3u", list).native());
        ASSERT_TRUE(WaitUntil([&] { return !readings->Asked(PathOf(L"s" + std::to_wstring(count - 1))).empty(); }));
    }

    void ReadAllAtTheLookThatFindsTheVolumeAnswering(bool counted);

    std::pair<int, int> Questions() const
    {
        const std::lock_guard guard{readings->lock};
        return {readings->lengthQuestions, readings->volumeQuestions};
    }

    void MakeSlow(const std::wstring& path) const
    {
        const std::lock_guard guard{readings->lock};
        readings->slow.push_back(path);
    }

    std::string CurrentFile() const
    {
        return std::string{AsText(ReadWholeFile((profile / "Ovra.m3u8").native()).value_or(Bytes{}))};
    }

    // The lengths of the entries, in seconds, run together.
    std::wstring Lengths() const
    {
        std::wstring lengths;
        for (const EntryPtr& entry : Session().GetList().GetEntries())
            lengths += std::to_wstring(entry->m_length) + L" ";
        return lengths;
    }

    const std::shared_ptr<SlowReadings> readings = std::make_shared<SlowReadings>();
};

// A file that is not there, refuses to be read or is too large stays so; any other error says nothing of the file.
TEST(SongbookDisk, AReadingIsFinalOnlyWhenTheFileCannotBeReadAgain)
{
    const TempFolder folder;
    const std::wstring locked = folder.Write(L"locked.m3u", "a").wstring();
    const UniqueHandle lock{CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    const std::wstring large = folder.Write(L"large.m3u", "").wstring();
    {
        const UniqueHandle file{CreateFileW(large.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        LARGE_INTEGER size{.QuadPart = static_cast<LONGLONG>(kMaxFileSize) + 1};
        ASSERT_TRUE(SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()));
    }
    const std::pair<std::wstring, bool> cases[] = {{(folder / L"none.m3u").wstring(), true},
                                                   {(folder / L"none\\none.m3u").wstring(), true},
                                                   {large, true},
                                                   {locked, false}};
    for (const auto& [path, final] : cases)
    {
        const DiskReading reading = TryReadingFromDisk(path);
        EXPECT_FALSE(reading.contents) << WideToUtf8(path);
        EXPECT_EQ(reading.final, final) << WideToUtf8(path);
    }
}

// An entry whose reading is out goes by its file name meanwhile and is saved as one not read yet; once the reading
// has come, it takes its tags and its length without anything done by the user.
TEST_F(SongbookLateAnswers, AnEntryNotKnownYetWaitsForItsReadingAndIsNotSavedAsFinal)
{
    MakeSlow(PathOf(L"a"));
    Start();
    Send(Drop::kFileEnqueue, PathOf(L"a"));
    Send(Drop::kFileEnqueue, PathOf(L"b"));
    ASSERT_TRUE(WaitUntilAdded());
    ASSERT_TRUE(WaitUntil([&] { return Lengths() == L"-1 60 "; })) << Lengths();
    EXPECT_EQ(All(), L"a[b]");
    Session().SaveState();
    EXPECT_EQ(CurrentFile(), "\xEF\xBB\xBF#EXTM3U\r\n" + WideToUtf8(PathOf(L"a")) + "\r\n#EXTINF:60,[b]\r\n" +
                                 WideToUtf8(PathOf(L"b")) + "\r\n");

    readings->Wake();
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[a][b]" && Lengths() == L"60 60 "; })) << All() << Lengths();
}

// An entry whose reading stays out is asked about again after a pause that doubles, once however often it is wanted.
TEST_F(SongbookLateAnswers, AnEntryNotKnownYetIsAskedAgainLessAndLessOftenAndOnceHoweverOftenItIsWanted)
{
    MakeSlow(PathOf(L"a"));
    Start();
    Send(Drop::kFileEnqueue, PathOf(L"a"));
    ASSERT_TRUE(WaitUntil([&] { return readings->Asked(PathOf(L"a")).size() == 1; }));
    for (int i = 0; i < 5; ++i)
        Session().RefreshLengths();
    ASSERT_TRUE(WaitUntil([&] { return readings->Asked(PathOf(L"a")).size() >= 3; }));
    const auto asked = readings->Asked(PathOf(L"a"));
    const auto first = asked[1] - asked[0];
    const auto second = asked[2] - asked[1];
    EXPECT_GE(first, 900ms);
    EXPECT_GE(second, first + 700ms);
}

// The entries of a silent volume wait for it to answer, as told by its count (`counted`, as the core counts its
// readings) or by the one entry asked about at each look, in turn; then all are read at that look. Its looks come at
// 1, 3, 7 s after the first question.
void SongbookLateAnswers::ReadAllAtTheLookThatFindsTheVolumeAnswering(bool counted)
{
    for (const wchar_t* name : {L"a", L"b", L"c"})
        MakeSlow(PathOf(name));
    Start();
    for (const wchar_t* name : {L"a", L"b", L"c"})
        Send(Drop::kFileEnqueue, PathOf(name));
    // Each asked once, and then the first again at the first look.
    ASSERT_TRUE(WaitUntil([&] { return readings->Asked(PathOf(L"a")).size() == 2; }));
    EXPECT_EQ(readings->Asked(PathOf(L"b")).size(), 1u);
    EXPECT_EQ(Lengths(), L"-1 -1 -1 ");
    const auto woke = std::chrono::steady_clock::now();
    if (counted)
        readings->Wake();
    else
    {
        const std::lock_guard guard{readings->lock};
        readings->slow.clear();
    }
    EXPECT_TRUE(WaitUntil([&] { return Lengths() == L"60 60 60 "; })) << Lengths();
    EXPECT_LT(std::chrono::steady_clock::now() - woke, 3s);
}

TEST_F(SongbookLateAnswers, EntriesOfASilentVolumeAreAllReadAtTheLookThatFindsItsCountMoved)
{
    ReadAllAtTheLookThatFindsTheVolumeAnswering(true);
}

TEST_F(SongbookLateAnswers, EntriesOfASilentVolumeAreAllReadOnceTheEntryAskedAboutAnswers)
{
    ReadAllAtTheLookThatFindsTheVolumeAnswering(false);
}

// Files that answer with an error are no sign of a dead volume: each is asked about again at its own pause, as the
// error may be its own.
TEST_F(SongbookLateAnswers, EntriesWhoseFilesAnswerWithErrorsAreEachAskedAgainAtTheirOwnPause)
{
    for (const wchar_t* name : {L"a", L"b", L"c"})
    {
        MakeSlow(PathOf(name));
        readings->failing.push_back(PathOf(name));
    }
    Start();
    for (const wchar_t* name : {L"a", L"b", L"c"})
        Send(Drop::kFileEnqueue, PathOf(name));
    EXPECT_TRUE(WaitUntil([&] {
        return std::ranges::all_of(Texts{L"a", L"b", L"c"},
                                   [&](const auto& name) { return readings->Asked(PathOf(name)).size() >= 3; });
    }));
    const auto asked = readings->Asked(PathOf(L"c"));
    EXPECT_LT(asked[2] - asked[0], 4s);
}

// A share that wakes and works through its files a few at a time answers at every look: its entries not read yet are
// not all asked about again at each one, so the questions grow with the entries and not with the entries times the
// time that the share takes.
TEST_F(SongbookLateAnswers, AShareThatWorksThroughItsFilesIsNotAskedAboutEveryEntryAtEachLook)
{
    constexpr int kEntries = 200;
    ListSlowEntries(kEntries);
    // Each asked once, and one again at the first look.
    ASSERT_TRUE(WaitUntil([&] {
        const std::lock_guard guard{readings->lock};
        return readings->asked.size() > kEntries;
    }));
    const auto slowAsks = [&](int i) { return readings->Asked(PathOf(L"s" + std::to_wstring(i))).size(); };
    std::vector<std::size_t> before(kEntries);
    for (int i = 0; i < kEntries; ++i)
        before[i] = slowAsks(i);

    // It answers one file every 60 ms, for 12 s, or longer on a loaded machine.
    const auto woke = std::chrono::steady_clock::now();
    for (int i = 0; i < kEntries; ++i)
    {
        {
            const std::lock_guard guard{readings->lock};
            std::erase(readings->slow, PathOf(L"s" + std::to_wstring(i)));
            ++readings->volumeAnswers;
        }
        Sleep(60);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - woke).count();
    EXPECT_TRUE(WaitUntil([&] { return Lengths().find(L"-1") == std::wstring::npos; }, 40s));

    // An entry still slow after t seconds was asked at the wake and at pauses of 1, 2, 4 ... s: about log2(t) + 2
    // times, where a look at every entry each second asks the last of them t times.
    const auto most = static_cast<std::size_t>(3 + std::log2(seconds + 1));
    std::size_t worst = 0;
    for (int i = 0; i < kEntries; ++i)
        worst = std::max(worst, slowAsks(i) - before[i]);
    EXPECT_LE(worst, most) << "over " << seconds << " s";
}

// While a share stays dead, the worker asks about one of its entries, and its count, at a pause that grows: what it
// asks and how often it wakes do not grow with its entries. Once the share answers, they are all read at that look.
TEST_F(SongbookLateAnswers, EntriesOfADeadShareCostOneQuestionAVolumeUntilItAnswers)
{
    constexpr int kEntries = 2000;
    ListSlowEntries(kEntries);
    const auto [lengthsBefore, volumesBefore] = Questions();
    FILETIME created{}, ended{}, kernelBefore{}, userBefore{}, kernelAfter{}, userAfter{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernelBefore, &userBefore);
    Sleep(12'000);
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernelAfter, &userAfter);
    const auto [lengthsAfter, volumesAfter] = Questions();
    const auto ticks = [](const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; };
    const double busy = double(ticks(kernelAfter) - ticks(kernelBefore) + ticks(userAfter) - ticks(userBefore)) / 1e7;
    std::printf("in 12 s: %d length questions, %d volume questions, %.2f s of processor\n",
                lengthsAfter - lengthsBefore, volumesAfter - volumesBefore, busy);
    EXPECT_LE(lengthsAfter - lengthsBefore, 8);
    EXPECT_LE(volumesAfter - volumesBefore, 24);

    const auto woke = std::chrono::steady_clock::now();
    readings->Wake();
    // The first question that it answers is the worker's first after its look.
    ASSERT_TRUE(WaitUntil([&] { return Questions().first > lengthsAfter; }, 40s));
    const auto looked = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return Lengths().find(L"-1") == std::wstring::npos; }, 40s));
    const auto took = std::chrono::steady_clock::now() - woke;
    const auto milliseconds = [](auto time) {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
    };
    std::printf("woken: all read in %lld ms, %lld ms of it after the look that found it, with %d length questions\n",
                milliseconds(took), milliseconds(std::chrono::steady_clock::now() - looked),
                Questions().first - lengthsAfter);
    // Its count is looked at every second, whatever the pause of the questions to its files has grown to.
    EXPECT_LT(took, 2s);
    EXPECT_LT(Questions().first - lengthsAfter, 2 * kEntries);
}

// Entries of a dead share that are gone cost nothing more: those of a list that is cleared are dropped at the
// volume's next look, and the worker sleeps.
TEST_F(SongbookLateAnswers, EntriesOfADeadShareThatAreGoneAreDroppedAtItsNextLook)
{
    ListSlowEntries(2000);
    bool cleared = false;
    Deliver(*component, msg::kClearList, msg::kClearList.value(cleared));
    ASSERT_TRUE(cleared);
    Sleep(2'500);
    const int volumeQuestions = Questions().second;
    Sleep(3'000);
    EXPECT_EQ(Questions().second, volumeQuestions);
}

TEST_F(SongbookLateAnswers, EntriesSavedBeforeTheirReadingCameAreReadAtTheNextStart)
{
    MakeSlow(PathOf(L"a"));
    Start();
    Open(WriteList(L"l.m3u", "b"));
    Send(Drop::kFileEnqueue, PathOf(L"a"));
    ASSERT_TRUE(WaitUntilAdded());
    Stop();

    readings->Wake();
    Start();
    EXPECT_TRUE(WaitUntil([&] { return All() == L"b[a]" && Lengths() == L"10 60 "; })) << All() << Lengths();
}

// The core waits a while for the tags of a file whose share is asleep, and then says that they are not known yet. The
// loader waits so once for the share, and takes its other files by their names, as their reading comes later.
TEST_F(SongbookLateAnswers, FilesOfAVolumeWhoseTagsCameLateDoNotHoldUpTheRest)
{
    struct Asked
    {
        std::atomic<int> asleep = 0;
        std::atomic<int> asleepBeforeHere = -1;
    };
    const auto asked = std::make_shared<Asked>();
    const std::wstring here = PathOf(L"here");
    host.On(msg::Tags::kGetUserString, [asked, here](const ComponentMessage& message) {
        const std::wstring_view path = message.FindParameter(msg::Tags::kFileName)->View();
        const bool asleep = path.starts_with(L"\\\\asleep\\");
        if (asleep)
        {
            ++asked->asleep;
            Sleep(600);
        }
        else if (path == here)
        {
            asked->asleepBeforeHere = asked->asleep.load();
        }
        message.Answer(msg::Tags::kGetUserString.value, LongText{L"[" + std::wstring{FileNameOf(path)} + L"]"});
        message.Answer(msg::kReadPending, asleep);
    });
    Start();
    for (int i = 0; i < 6; ++i)
        Send(Drop::kFileEnqueue, L"\\\\asleep\\music\\" + std::to_wstring(i) + L".mp3");
    Send(Drop::kFileEnqueue, here);
    ASSERT_TRUE(WaitUntilAdded());
    EXPECT_EQ(All(), L"012345[here.mp3]");
    EXPECT_EQ(asked->asleepBeforeHere, 1);
}

// The interface waits for no answer; an entry whose answer is out stays, and goes when the disk says it is missing.
// An error that is no such answer, as a link that leads round in a circle gives at once, keeps it too; a name that
// cannot exist goes. Pressing again while the answer is out asks nothing more, and leaves the volume calls for others.
TEST_F(SongbookLateAnswers, RemovingDeadFilesRemovesWhatTheDiskAnswersAsMissingAndAddresses)
{
    struct Hold
    {
        std::wstring distant;
        std::atomic<bool> released = false;
        std::atomic<int> asked = 0; // about the distant file
    };
    const auto hold = std::make_shared<Hold>(PathOf(L"far"));
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->distant)
        {
            ++hold->asked;
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });
    Touch(L"here.mp3");
    Touch(L"near/n.mp3");
    RunTool({"ln", "-s", music / "loop.mp3", music / "loop.mp3"});
    Start();
    Open(music
             .Write("l.m3u", "#EXTINF:1,here\nhere.mp3\n#EXTINF:1,gone\ngone.mp3\n#EXTINF:1,loop\nloop.mp3\n"
                             "#EXTINF:1,bad\nb<a>d.mp3\n#EXTINF:1,far\nfar.mp3\n#EXTINF:1,radio\nhttp://radio/x\n")
             .native());
    ASSERT_EQ(All(), L"heregoneloopbadfarradio");

    const auto before = std::chrono::steady_clock::now();
    Command(ID_REMOVE_DEAD);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_TRUE(WaitUntil([&] { return All() == L"hereloopfar"; })) << All();
    Command(ID_REMOVE_DEAD);
    Command(ID_REMOVE_DEAD);
    PumpFor(2500ms);
    EXPECT_EQ(All(), L"hereloopfar");
    Session().Add((music / "near").native());
    EXPECT_TRUE(WaitUntil([&] { return All() == L"hereloopfar[n]"; })) << All();

    hold->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"hereloop[n]"; })) << All();
    PumpFor(500ms);
    EXPECT_EQ(hold->asked, 1);
    WatchDisk(nullptr);
}

// What the checks remove is shown as it comes, but the list is written once, when they have all answered.
TEST_F(SongbookLateAnswers, RemovingDeadFilesWritesTheListOnceItsChecksHaveAnswered)
{
    struct Hold
    {
        std::wstring distant;
        std::atomic<bool> released = false;
    };
    const auto hold = std::make_shared<Hold>(Touch(L"far.mp3"));
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->distant)
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });
    Touch(L"here.mp3");
    Start();
    Open(music
             .Write("l.m3u", "#EXTINF:1,gone\ngone.mp3\n#EXTINF:1,here\nhere.mp3\n#EXTINF:1,lost\nlost.mp3\n"
                             "#EXTINF:1,far\nfar.mp3\n#EXTINF:1,radio\nhttp://radio/x\n#EXTINF:1,last\nlast.mp3\n"
                             "#EXTINF:1,unplugged\nQ:\\unplugged.mp3\n")
             .native());
    const std::string before = CurrentFile();

    // The drive that is not there answers at once, and its entry stays; the list waits for the far file all the same.
    Command(ID_REMOVE_DEAD);
    EXPECT_TRUE(WaitUntil([&] { return All() == L"herefarlastunplugged"; })) << All();
    PumpFor(200ms);
    EXPECT_EQ(CurrentFile(), before);

    hold->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"herefarunplugged"; })) << All();
    EXPECT_TRUE(WaitUntil([&] { return CurrentFile().find("last.mp3") == std::string::npos; }));
    EXPECT_EQ(CurrentFile(), "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:1,here\r\n" + WideToUtf8(PathOf(L"here")) +
                                 "\r\n#EXTINF:1,far\r\n" + WideToUtf8(hold->distant) +
                                 "\r\n#EXTINF:1,unplugged\r\nQ:\\unplugged.mp3\r\n");
    WatchDisk(nullptr);
}

// A playlist opened or handed over that answers after the interface has stopped waiting replaces the list then, as
// the user asked, and keeps what was added meanwhile, after its own entries; unless another list has been opened
// meanwhile, which the late answer leaves alone.
struct LatePlaylist
{
    const char* name;
    bool handedOver;      // rather than opened
    bool openedAnother;   // while it is held
    bool added;           // a track, while it is held
    const wchar_t* list;  // once it has answered
    const wchar_t* plays; // all that was played, from the list's start
    friend void PrintTo(const LatePlaylist& late, std::ostream* out) { *out << late.name; }
};

const LatePlaylist kLatePlaylists[] = {
    {"OpenedReplacesTheListWhenItAnswers", false, false, false, L"cd", L"ac"},
    {"OpenedKeepsWhatWasAddedMeanwhile", false, false, true, L"cd[z]", L"ac"},
    {"HandedOverKeepsWhatWasAddedMeanwhile", true, false, true, L"cd[z]", L"ac"},
    {"OpenedIsDroppedOnceAnotherHasBeenOpened", false, true, false, L"e", L"ae"},
    {"HandedOverIsDroppedOnceAnotherHasBeenOpened", true, true, false, L"e", L"ae"},
};

struct SongbookLatePlaylist : SongbookLateAnswers, testing::WithParamInterface<LatePlaylist>
{};

TEST_P(SongbookLatePlaylist, IsTakenWhenItAnswers)
{
    struct Hold
    {
        std::wstring list;
        std::atomic<bool> released = false;
    };
    const auto hold = std::make_shared<Hold>(WriteList(L"late.m3u", "cd"));
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->list)
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });
    Start();
    Open(WriteList(L"l.m3u", "ab"));
    ASSERT_EQ(All(), L"ab");

    const auto before = std::chrono::steady_clock::now();
    if (GetParam().handedOver)
        Send(Drop::kFile, hold->list);
    else
        Open(hold->list);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2500ms);
    PumpFor(500ms);
    EXPECT_EQ(All(), L"ab");
    if (GetParam().added)
    {
        Send(Drop::kFileEnqueue, PathOf(L"z"));
        ASSERT_TRUE(WaitUntil([&] { return All() == L"ab[z]"; })) << All();
    }
    if (GetParam().openedAnother)
    {
        Open(WriteList(L"other.m3u", "e"));
        ASSERT_EQ(All(), L"e");
    }

    hold->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == GetParam().list && played == GetParam().plays; }))
        << All() << " " << played;
    PumpFor(500ms);
    EXPECT_EQ(All(), GetParam().list);
    EXPECT_EQ(played, GetParam().plays);
    WatchDisk(nullptr);
}

INSTANTIATE_TEST_SUITE_P(All, SongbookLatePlaylist, testing::ValuesIn(kLatePlaylists),
                         [](const auto& row) { return row.param.name; });

// A folder dropped after a playlist that has not answered replaces it, whichever of them answers first.
TEST_F(SongbookLateAnswers, AFolderDroppedLaterDropsAPlaylistThatIsStillLate)
{
    struct Hold
    {
        std::wstring list;
        std::wstring folder;
        std::atomic<bool> listReleased = false;
        std::atomic<bool> folderReleased = false;
    };
    Touch(L"fold/f1.mp3");
    const auto hold = std::make_shared<Hold>(WriteList(L"late.m3u", "cd"), (music / "fold").native());
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->list)
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->listReleased.load(); }));
        }
        if (path == hold->folder)
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->folderReleased.load(); }));
        }
    });
    Start();
    Open(WriteList(L"l.m3u", "ab"));
    ASSERT_EQ(All(), L"ab");

    Send(Drop::kFile, hold->list);
    PumpFor(500ms);
    Send(Drop::kFile, hold->folder);
    hold->listReleased = true;
    PumpFor(1s);
    EXPECT_EQ(All(), L"ab") << "the playlist came after the folder had replaced it";

    hold->folderReleased = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[f1]"; })) << All();
    WatchDisk(nullptr);
}

// Whether a dropped name is a folder is asked on another thread; the drop is carried out once the disk has answered.
// Whether to save the changes is asked while the drop is in hand, not when the answer comes.
TEST_F(SongbookLateAnswers, ADroppedFolderHoldsUpNothingAndComesInWhenTheDiskAnswers)
{
    struct Hold
    {
        std::mutex lock;
        Texts askedHere; // by the interface thread
        std::wstring added, replacing;
        std::atomic<bool> addedAnswers = false, replacingAnswers = false;
    };
    Touch(L"far/x.mp3");
    Touch(L"other/y.mp3");
    const auto hold = std::make_shared<Hold>();
    hold->added = (music / "far").native();
    hold->replacing = (music / "other").native();
    WatchDisk([hold, here = GetCurrentThreadId()](const std::wstring& path) {
        if (GetCurrentThreadId() == here)
        {
            const std::lock_guard lock{hold->lock};
            hold->askedHere.push_back(path);
        }
        if (path == hold->added || path == hold->replacing)
        {
            EXPECT_TRUE(
                WaitUntil([&] { return (path == hold->added ? hold->addedAnswers : hold->replacingAnswers).load(); }));
        }
    });
    Start();
    Open(WriteList(L"l.m3u", "ab"));
    {
        const std::lock_guard lock{hold->lock};
        hold->askedHere.clear(); // the start's own files
    }

    const auto before = std::chrono::steady_clock::now();
    DropFiles(Window(), {hold->added});
    PumpFor(100ms);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    {
        const ExpectedMessageBox question{L"Save changes to l.m3u?", IDNO};
        Send(Drop::kFile, hold->replacing);
    }
    PumpFor(100ms);
    EXPECT_EQ(All(), L"ab");

    hold->addedAnswers = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"ab[x]"; })) << All();
    hold->replacingAnswers = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[y]" && played == L"ay"; })) << All() << played;
    WatchDisk(nullptr);
    const std::lock_guard lock{hold->lock};
    EXPECT_EQ(hold->askedHere, Texts{});
}

// A folder dropped to play whose listing is late plays its first entry when the listing comes.
TEST_F(SongbookLateAnswers, AFolderDroppedToPlayWhoseListingIsLatePlaysWhenItComes)
{
    struct Hold
    {
        std::wstring folder;
        std::atomic<int> asked = 0;
        std::atomic<bool> released = false;
    };
    Touch(L"far/x.mp3");
    Touch(L"far/y.mp3");
    const auto hold = std::make_shared<Hold>((music / "far").native());
    WatchDisk([hold](const std::wstring& path) {
        // What it is is answered, for the drop and for the loader; its listing is held.
        if (path == hold->folder && ++hold->asked > 2)
        {
            EXPECT_TRUE(WaitUntil([&] { return hold->released.load(); }));
        }
    });
    Start();
    Send(Drop::kFile, hold->folder);
    ASSERT_TRUE(WaitUntil([&] { return hold->asked == 3; }));
    EXPECT_TRUE(WaitUntilAdded()); // the folder is set aside
    EXPECT_EQ(All(), L"");

    hold->released = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[x][y]" && played == L"x"; })) << All() << " " << played;
    WatchDisk(nullptr);
}

// A folder or playlist whose question to the disk is out is set aside; the paths after it go on, and its entries come
// in where it was added once it answers, or at the end when the list has been put in another order meanwhile.
struct HeldFolder
{
    const char* name;
    bool sorted;         // the list, while the folder is held
    const wchar_t* list; // once it has answered
    friend void PrintTo(const HeldFolder& held, std::ostream* out) { *out << held.name; }
};

const HeldFolder kHeldFolders[] = {
    {"ComesInWhereItWasAdded", false, L"ba[x][y]c[z]"},
    {"ComesInAtTheEndOnceTheListIsRearranged", true, L"ab[z]c[x][y]"},
};

struct SongbookHeldFolder : SongbookLateAnswers, testing::WithParamInterface<HeldFolder>
{};

TEST_P(SongbookHeldFolder, ComesInWhenItAnswers)
{
    struct Hold
    {
        std::wstring folder;
        std::wstring list;
        std::atomic<bool> listReleased = false;
        std::atomic<bool> folderReleased = false;
    };
    Touch(L"far/x.mp3");
    Touch(L"far/y.mp3");
    const auto hold = std::make_shared<Hold>((music / "far").native(), WriteList(L"far.m3u", "c"));
    WatchDisk([hold](const std::wstring& path) {
        if (path == hold->folder || path == hold->list)
        {
            EXPECT_TRUE(
                WaitUntil([&] { return (path == hold->folder ? hold->folderReleased : hold->listReleased).load(); }));
        }
    });
    Start();
    Open(WriteList(L"l.m3u", "ba"));
    Session().Add(hold->folder);
    Session().Add(hold->list);
    Session().Add(PathOf(L"z"));
    ASSERT_TRUE(WaitUntil([&] { return All() == L"ba[z]"; })) << All();
    if (GetParam().sorted)
        Command(ID_SORT_TITLE);

    // One after the other, as two that answer together come in the order in which they answer.
    hold->listReleased = true;
    ASSERT_TRUE(WaitUntil([&] { return All().find(L'c') != std::wstring::npos; })) << All();
    hold->folderReleased = true;
    EXPECT_TRUE(WaitUntil([&] { return All() == GetParam().list; })) << All();
    WatchDisk(nullptr);
    Stop();
    EXPECT_NE(CurrentFile().find(WideToUtf8((music / "far" / "x.mp3").native())), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(All, SongbookHeldFolder, testing::ValuesIn(kHeldFolders),
                         [](const auto& row) { return row.param.name; });

// A folder whose question or listing the disk answers with an error rather than that it is not there, here a loop of
// links as a share whose server is down answers at once, is kept aside and asked again: it is saved at the close as
// unfinished, and its files come in once the disk can tell.
struct FailingFolder
{
    const char* name;
    const wchar_t* folder; // that fails
    const wchar_t* list;   // once it has answered, after a restart
    friend void PrintTo(const FailingFolder& failing, std::ostream* out) { *out << failing.name; }
};

const FailingFolder kFailingFolders[] = {
    {"WhoseQuestionFails", L"far", L"b[c][x][y]"},
    {"WhoseListingFails", L"far\\deep", L"b[x][c][y]"},
};

struct SongbookFailingFolder : SongbookLateAnswers, testing::WithParamInterface<FailingFolder>
{};

TEST_P(SongbookFailingFolder, IsKeptAndComesInOnceTheDiskCanTell)
{
    struct Failing
    {
        std::filesystem::path folder;
        std::filesystem::path away;
        std::atomic<int> asked = 0;
    };
    Touch(L"far/x.mp3");
    Touch(L"far/deep/y.mp3");
    const auto failing = std::make_shared<Failing>(music / GetParam().folder, music / "away");
    WatchDisk([failing](const std::wstring& path) {
        if (path == failing->folder.native() && failing->asked++ == 0)
        {
            RunTool({"mv", failing->folder, failing->away});
            RunTool({"ln", "-s", WideToUtf8(failing->folder.filename().native()), failing->folder});
        }
    });
    Start();
    Open(WriteList(L"l.m3u", "b"));
    Session().Add((music / "far").native());
    Session().Add(PathOf(L"c"));
    ASSERT_TRUE(WaitUntil([&] { return failing->asked > 1 && !Session().GetAddingProgress(); })) << All();
    Restart(); // asked again after a pause, and in the meantime saved and resumed
    ASSERT_TRUE(WaitUntil([&] { return failing->asked > 2; }));

    RunTool({"rm", failing->folder});
    RunTool({"mv", failing->away, failing->folder});
    EXPECT_TRUE(WaitUntil([&] { return All() == GetParam().list; })) << All();
    WatchDisk(nullptr);
}

INSTANTIATE_TEST_SUITE_P(All, SongbookFailingFolder, testing::ValuesIn(kFailingFolders),
                         [](const auto& row) { return row.param.name; });

// A folder that is not there, on a volume that is, is final: asked about once, and not kept as unfinished.
TEST_F(SongbookLateAnswers, AFolderThatIsNotThereIsAskedAboutOnce)
{
    const std::wstring gone = (music / "gone").native();
    const auto asked = std::make_shared<std::atomic<int>>(0);
    WatchDisk([asked, gone](const std::wstring& path) {
        if (path == gone)
            ++*asked;
    });
    Start();
    Open(WriteList(L"l.m3u", "a"));
    Session().Add(gone);
    ASSERT_TRUE(WaitUntil([&] { return *asked > 0 && !Session().GetAddingProgress(); }));
    PumpFor(1500ms); // past the first pause before a question is asked again
    Stop();
    EXPECT_EQ(*asked, 1);
    EXPECT_FALSE(std::filesystem::exists(profile / "Ovra.unfinished"));
    WatchDisk(nullptr);
}

// A folder named as a playlist, dropped to replace the list while its disk can tell neither its contents nor what it
// is, as a dead share answers, is asked about again until the disk can, and then replaces the list.
TEST_F(SongbookLateAnswers, AFolderDroppedWhileItsDiskCannotTellWhatItIsReplacesTheListOnceItCan)
{
    const std::filesystem::path mix = music / "mix.m3u";
    const auto asked = std::make_shared<std::atomic<int>>(0);
    WatchDisk([asked, path = mix.native()](const std::wstring& watched) {
        if (watched == path)
            ++*asked;
    });
    RunTool({"ln", "-s", "mix.m3u", mix});
    Start();
    Open(WriteList(L"l.m3u", "a"));
    Send(msg::DragDrop::kFile, mix.native());
    ASSERT_TRUE(WaitUntil([&] { return *asked >= 2; })); // read, then asked what it is
    PumpFor(300ms);
    EXPECT_EQ(All(), L"a");

    RunTool({"rm", mix});
    Touch(L"mix.m3u/z.mp3");
    EXPECT_TRUE(WaitUntil([&] { return All() == L"[z]"; })) << All();
    WatchDisk(nullptr);
}

// A playlist added or dropped to replace the list whose read the disk answers with an error, here a loop of links as a
// share whose server is down answers at once, is no empty playlist: it is read again until the disk can tell, and the
// list stays meanwhile. The added one is first asked what it is, which the disk still answers.
TEST_F(SongbookLateAnswers, APlaylistThatCouldNotBeReadIsReadAgainUntilItCanBe)
{
    for (const bool dropped : {false, true})
    {
        SCOPED_TRACE(dropped ? "dropped" : "added");
        const std::filesystem::path mix = WriteList(L"mix.m3u", "bc");
        const auto asked = std::make_shared<std::atomic<int>>(0);
        WatchDisk([asked, mix, read = dropped ? 0 : 1](const std::wstring& watched) {
            if (watched == mix.native() && (*asked)++ == read)
            {
                RunTool({"rm", mix});
                RunTool({"ln", "-s", "mix.m3u", mix});
            }
        });
        Start();
        Open(WriteList(L"l.m3u", "a"));
        if (dropped)
            Send(msg::DragDrop::kFile, mix.native());
        else
            Session().Add(mix.native());
        const int reads = dropped ? 2 : 3; // and again after a pause
        ASSERT_TRUE(WaitUntil([&] { return *asked >= reads; }));
        EXPECT_EQ(All(), L"a");

        RunTool({"rm", mix});
        WriteList(L"mix.m3u", "bc");
        EXPECT_TRUE(WaitUntil([&] { return All() == (dropped ? L"bc" : L"abc"); })) << All();
        WatchDisk(nullptr);
        Stop();
    }
}

// The loader sleeps while a path set aside waits to be asked again, here one whose disk could not tell, for longer
// each time. A wish for a call once no path waits wakes it rather than waiting for that.
TEST_F(SongbookLateAnswers, TheLoaderAsleepForAPathSetAsideCallsBackOnceNothingElseWaits)
{
    const auto asked = std::make_shared<std::atomic<int>>(0);
    const std::wstring failing = (music / "far").native();
    RunTool({"ln", "-s", "far", failing});
    WatchDisk([asked, failing](const std::wstring& path) {
        if (path == failing)
            ++*asked;
    });
    LoaderThread loader{HostClient{&host}};
    loader.QueuePath(failing);
    ASSERT_TRUE(WaitUntil([&] { return *asked == 3; })); // the next in four seconds
    const auto called = std::make_shared<std::atomic<bool>>(false);
    loader.CallWhenFinished([called] { *called = true; });
    EXPECT_TRUE(WaitUntil([&] { return called->load(); }, 1s));
    WatchDisk(nullptr);
}

} // namespace
} // namespace ovra::test
