#include "PlayerFixture.h"

#include "Base/Handles.h"
#include "Base/VolumeShares.h"
#include "Player/FileReaders.h"
#include "Player/TagClient.h"
#include "Support/Process.h"
#include "Support/StalledShare.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kBound = 2500ms; // how long a file on a share that does not answer may hold up its caller
constexpr auto kAtOnce = 500ms; // an answer from memory or from a local file, on a loaded machine

std::pair<std::wstring, bool> InTime(const wchar_t* title)
{
    return {title, true};
}

class TrackInfo : public PlayerFixture
{
protected:
    // The title, and whether it came within the time.
    std::pair<std::wstring, bool> TitleWithin(const std::wstring& path, Clock::duration time) const
    {
        const Clock::time_point start = Clock::now();
        std::wstring title = Title(path);
        return {std::move(title), Clock::now() - start < time};
    }

    std::wstring MakeSong(const std::string& artist, const std::string& title, int seconds = 1) const
    {
        const auto file = m_folder / (artist + title + ".ogg");
        Ffmpeg({"-f", "lavfi", "-i", "sine=d=" + std::to_string(seconds), "-metadata", "artist=" + artist, "-metadata",
                "title=" + title, file});
        return file;
    }
};

TEST_F(TrackInfo, TitlesFollowTheFormatAndTheTags)
{
    EXPECT_EQ(TitleOnceRead(MakeSong("", "Song")), L"Song");
    EXPECT_EQ(TitleOnceRead(MakeSong("Band", " ")), L"Band");
    EXPECT_EQ(TitleOnceRead(MakeTone(440, 1)), L"(no tags)");

    const std::wstring song = MakeSong("Band", "Song");
    EXPECT_EQ(TitleOnceRead(song), L"Band - Song");
    m_player.SetTitleFormat(std::wstring(300, L'x'));
    EXPECT_EQ(TitleOnceRead(song), std::wstring(259, L'x'));
    EXPECT_TRUE(m_player.HasInfoChanged());

    m_player.SetTitleFormat(L"%TRCK %TITL");
    EXPECT_EQ(TitleOnceRead(song), L"0 Song");
    ASSERT_TRUE(SaveTagInfo(nullptr, {.track = 3, .title = L"New", .path = song}));
    EXPECT_EQ(TitleOnceRead(song), L"3 New");
    ASSERT_TRUE(RemoveTagInfo(song));
    EXPECT_NE(TitleOnceRead(song), L"3 New");
    EXPECT_FALSE(SaveTagInfo(nullptr, {}));
}

TEST_F(TrackInfo, APolledFileIsNotOpenedAgainUntilItChanges)
{
    const std::wstring song = MakeSong("Band", "Song");
    const std::wstring others[] = {MakeSong("Other", "One", 2), MakeSong("Other", "Two")};
    const auto describe = [&](const std::wstring& file) {
        return std::pair{TitleOnceRead(file), m_player.GetLength(file.c_str())};
    };
    const auto expected = std::pair{std::wstring{L"Band - Song"}, 1000u};
    // Asked about on one frame and the next, as a window asks, it is the file that is polled.
    EXPECT_EQ(describe(song), expected);
    PumpFor(50ms);
    EXPECT_EQ(describe(song), expected);
    {
        const UniqueHandle exclusive{CreateFileW(song.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        ASSERT_TRUE(exclusive);
        EXPECT_EQ(describe(song), expected);
        std::ranges::for_each(others, describe);
        PumpFor(600ms);
        EXPECT_EQ(describe(song), expected);
    }

    WriteBytes(song, ReadBytes(others[0]));
    EXPECT_TRUE(WaitUntil([&] { return describe(song) == std::pair{std::wstring{L"Other - One"}, 2000u}; }));
}

TEST_F(TrackInfo, WorkersGetTheirOwnAnswersWhileTracksChange)
{
    std::vector<std::wstring> songs;
    for (int i = 0; i < 5; ++i)
        songs.push_back(MakeSong("Band", std::to_string(i), i + 1));

    std::atomic<int> asked = 0;
    std::atomic<int> known = 0;
    std::atomic<int> wrong = 0;
    const auto ask = [&](std::stop_token stop) {
        while (!stop.stop_requested())
        {
            const unsigned i = asked++ % songs.size();
            const unsigned length = m_player.GetLength(songs[i].c_str()); // 0 while the player is opening it
            // On a busy machine a reading can outlast the wait, and the answer is "not known yet": never another
            // file's.
            OvraTagInfo tags{.path = songs[i]};
            OvraServerInfo server;
            bool pending = true;
            const bool tagged = m_player.GetTrackInfo(songs[i], tags, server, &pending);
            known += !pending;
            wrong += (!pending && (!tagged || tags.formattedTitle != L"Band - " + std::to_wstring(i))) ||
                     (length != 0 && length != 1000 * (i + 1));
        }
    };
    {
        const std::jthread workers[] = {std::jthread{ask}, std::jthread{ask}};
        for (int i = 0; i < 60 || asked < 300; ++i)
        {
            Play(songs[i % songs.size()]);
            PumpFor(i % 3 * 20ms);
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(known, 0);
    EXPECT_FALSE(m_player.HasError());
}

TEST_F(TrackInfo, TagsAndLengthAreTheFilesOwnOrNoneOrNotKnownYet)
{
    const StalledShare share{1};
    // A file that cannot be opened now, as one of a share that answers with an error, says nothing of its tags.
    const std::wstring locked = MakeSong("Band", "Locked");
    auto lock = std::make_optional<UniqueHandle>(
        CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(*lock);
    struct Case
    {
        std::wstring path;
        bool tagged;
        unsigned length;
        bool pending;
    };
    const Case cases[] = {
        {MakeSong("Band", "Song", 2), true, 2000, false},
        {MakeTone(440, 1), false, 1000, false},
        {m_folder / "missing.mp3", false, 0, false},
        {share.Path(), false, 0, true},
        {locked, false, 0, true},
        {L"Q:\\Music\\unplugged.mp3", false, 0, true}, // a drive letter that names nothing now
    };
    for (const Case& file : cases)
    {
        OvraTagInfo tags{.path = file.path};
        OvraServerInfo server;
        bool tagsPending = !file.pending;
        bool lengthPending = !file.pending;
        EXPECT_EQ(m_player.GetTrackInfo(file.path, tags, server, &tagsPending), file.tagged) << file.path;
        EXPECT_EQ(m_player.GetLength(file.path.c_str(), OvraPlayer::kCurrentChannel, &lengthPending), file.length)
            << file.path;
        EXPECT_EQ(std::pair(tagsPending, lengthPending), std::pair(file.pending, file.pending)) << file.path;
    }

    // Asked about again, it is read again, and answers once it can be read.
    PumpFor(600ms);
    EXPECT_EQ(Title(locked), L"(no tags)");
    EXPECT_TRUE(HasTagReadingFailed(locked));
    EXPECT_FALSE(HasTagReadingFailed(share.Path()));
    lock.reset();
    EXPECT_TRUE(WaitUntil([&] { return Title(locked) == L"Band - Locked"; }));
    bool pending = true;
    EXPECT_TRUE(
        WaitUntil([&] { return m_player.GetLength(locked.c_str(), OvraPlayer::kCurrentChannel, &pending) == 1000; }));
    EXPECT_FALSE(pending);
}

TEST_F(TrackInfo, AStalledFileIsWaitedForOnceForItsTagsAndLengthAndHoldsUpNoOtherFile)
{
    const std::wstring song = MakeSong("Band", "Song");
    const StalledShare share{2};
    EXPECT_EQ(TitleWithin(share.Path(), kBound), InTime(L"(no tags)"));
    ASSERT_TRUE(share.WaitForOpenings(1)); // its reading went to the share, and waits there still

    // The interface asks for the length on every frame: nobody waits, and the file is not read again.
    for (int frame = 0; frame < 40; ++frame)
    {
        const Clock::time_point start = Clock::now();
        bool pending = false;
        EXPECT_EQ(m_player.GetLength(share.Path().c_str(), OvraPlayer::kCurrentChannel, &pending), 0u);
        EXPECT_TRUE(pending);
        EXPECT_LT(Clock::now() - start, kAtOnce) << frame;
        PumpFor(25ms);
    }
    EXPECT_EQ(TitleWithin(share.Path(), kAtOnce), InTime(L"(no tags)"));
    EXPECT_EQ(share.Openings(), 1);
    EXPECT_EQ(TitleWithin(song, kAtOnce), InTime(L"Band - Song"));
}

TEST_F(TrackInfo, StalledFilesAskedAboutAgainAndAgainGrowNothing)
{
    const std::wstring song = MakeSong("Band", "Song");
    // More of them than there are readers, all in one folder, each asked about by several threads at once.
    std::vector<std::unique_ptr<StalledShare>> shares;
    for (std::size_t i = 0; i < kMaxReaders + 4; ++i)
        shares.push_back(std::make_unique<StalledShare>(2, L"song" + std::to_wstring(i) + L".mp3", L"asked-again"));
    std::atomic<int> late = 0;
    const auto askAboutAll = [&] {
        std::vector<std::jthread> askers;
        for (const auto& share : shares)
        {
            for (int i = 0; i < 2; ++i)
                askers.emplace_back([&] { late += TitleWithin(share->Path(), kBound) != InTime(L"(no tags)"); });
        }
    };

    const auto openings = [&] {
        int count = 0;
        for (const auto& share : shares)
            count += share->Openings();
        return count;
    };

    // The share, which is there but whose readings hang, takes one more reader each time the last hangs, and then no
    // more.
    const int threadsBefore = CountOwnThreads();
    constexpr int kHolding = static_cast<int>(kMaxStuckReadersOfAFolder);
    EXPECT_TRUE(WaitUntil([&] {
        askAboutAll();
        return openings() == kHolding;
    })) << openings();
    const int threads = CountOwnThreads();
    const int handles = CountOwnHandles();
    EXPECT_LE(threads, threadsBefore + static_cast<int>(kMaxReaders));
    for (int round = 0; round < 3; ++round)
        askAboutAll();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(openings(), kHolding);
    EXPECT_LE(CountOwnThreads(), threads);
    EXPECT_LE(CountOwnHandles(), handles + 2);
    // The share holds readers of its own only: a local file still has one.
    EXPECT_EQ(TitleWithin(song, kAtOnce), InTime(L"Band - Song"));

    // Once the share goes away, its readings end, and the readers serve other files again.
    shares.clear();
    ForgetTagInfo(song);
    EXPECT_TRUE(WaitUntil([&] { return TitleWithin(song, kAtOnce) == InTime(L"Band - Song"); }));
}

// Files of a folder of a volume that is there but that hang hold a few readers, more than the volume may read at once,
// and a file beside them is still read, also for a worker that goes through a list: a file that answers late says
// nothing of the others.
TEST_F(TrackInfo, FilesThatHangHoldAFewReadersAndLeaveTheirVolumeOneForTheFilesBesideThem)
{
    std::vector<std::unique_ptr<StalledShare>> hanging; // all in one folder of one volume
    for (std::size_t i = 0; i + 1 < kMaxStuckReadersOfAFolder; ++i)
        hanging.push_back(std::make_unique<StalledShare>(1, L"hangs" + std::to_wstring(i) + L".mp3", L"a-few"));
    for (const auto& share : hanging)
    {
        // Asked about again, as a window does, until it is tried.
        EXPECT_TRUE(WaitUntil([&] {
            EXPECT_EQ(TitleWithin(share->Path(), kBound), InTime(L"(no tags)"));
            return share->Openings() == 1;
        }));
    }

    // A worker asks about one more, again and again as a playlist does: it is tried.
    const StalledShare another{1, L"another.mp3", L"a-few"};
    const std::jthread worker{[&](std::stop_token stop) {
        while (!stop.stop_requested() && another.Openings() == 0)
            Title(another.Path());
    }};
    EXPECT_TRUE(another.WaitForOpenings(1)) << "A file beside those that hang was not read.";
    for (const auto& share : hanging)
        EXPECT_EQ(share->Openings(), 1);
}

// A worker's question that waits behind the files of its volume that hang goes ahead of them once the user looks at
// the file, and is read.
TEST_F(TrackInfo, AFileThatAWorkerWaitsForIsReadOnceTheUserLooksAtIt)
{
    std::vector<std::unique_ptr<StalledShare>> hanging; // all in one folder of one volume, which holds all it may
    for (std::size_t i = 0; i < kMaxStuckReadersOfAFolder; ++i)
    {
        hanging.push_back(std::make_unique<StalledShare>(1, L"hangs" + std::to_wstring(i) + L".mp3", L"looked-at"));
        EXPECT_TRUE(WaitUntil([&] {
            std::jthread{[&] { Title(hanging.back()->Path()); }};
            return hanging.back()->Openings() == 1;
        }));
    }
    const StalledShare looked{1, L"looked.mp3", L"looked-at"};
    std::jthread{[&] { EXPECT_EQ(Title(looked.Path()), L"(no tags)"); }};
    PumpFor(2 * VolumeShares::kLateAfter);
    ASSERT_EQ(looked.Openings(), 0) << "The worker's question did not wait behind those that hang.";

    EXPECT_EQ(TitleWithin(looked.Path(), kAtOnce), InTime(L"(no tags)"));
    EXPECT_TRUE(looked.WaitForOpenings(1)) << "The question that the user joined was not read.";
    for (const auto& share : hanging)
        EXPECT_EQ(share->Openings(), 1);
}

// A worker's reading of a folder whose files answer waits while the late work of its volume holds all it may, behind
// one of a folder whose files hang, and a reading of a third folder is not waited for meanwhile; once a reader of its
// folder is free, it goes past the one of the folder that hangs, which may not begin.
TEST_F(TrackInfo, AWaitingReadingOfAnotherFolderGoesPastThoseOfAFolderThatHangs)
{
    const auto askUntilTried = [&](const StalledShare& share) {
        return WaitUntil([&] {
            std::jthread{[&] { Title(share.Path()); }};
            return share.Openings() == 1;
        });
    };
    std::vector<std::unique_ptr<StalledShare>> hanging; // all in one folder, which holds all it may
    for (std::size_t i = 0; i < kMaxStuckReadersOfAFolder; ++i)
    {
        hanging.push_back(std::make_unique<StalledShare>(1, L"hangs" + std::to_wstring(i) + L".mp3", L"stuck"));
        ASSERT_TRUE(askUntilTried(*hanging.back()));
    }
    const StalledShare waits{1, L"waits.mp3", L"stuck"};
    std::jthread{[&] { Title(waits.Path()); }};

    // Late files of another folder fill what the volume may hold stuck.
    std::vector<std::unique_ptr<StalledShare>> beside;
    for (std::size_t i = kMaxStuckReadersOfAFolder; i < kMaxStuckReadersOfAVolume; ++i)
    {
        beside.push_back(std::make_unique<StalledShare>(1, L"late" + std::to_wstring(i) + L".mp3", L"answers"));
        ASSERT_TRUE(askUntilTried(*beside.back()));
    }
    const StalledShare next{1, L"next.mp3", L"answers"};
    std::jthread{[&] { Title(next.Path()); }};
    PumpFor(2 * VolumeShares::kLateAfter);
    ASSERT_EQ(next.Openings(), 0) << "The reading did not wait while the volume held all it may.";

    // While the user looks at a file that hangs too, so that not every reading out is late, a worker asks about a
    // file of a third folder.
    const StalledShare looked{1, L"looked.mp3", L"stuck"};
    const StalledShare third{1, L"third.mp3", L"third"};
    Clock::duration waited{};
    std::jthread worker{[&] {
        std::this_thread::sleep_for(VolumeShares::kLateAfter / 5);
        const Clock::time_point asked = Clock::now();
        EXPECT_EQ(Title(third.Path()), L"(no tags)");
        waited = Clock::now() - asked;
    }};
    EXPECT_EQ(TitleWithin(looked.Path(), kBound), InTime(L"(no tags)"));
    worker.join();
    EXPECT_EQ(looked.Openings(), 1);
    EXPECT_LT(waited, kReadPatience / 2) << "A worker waited for a reading that may not begin.";
    EXPECT_EQ(third.Openings(), 0);

    beside.erase(beside.begin()); // its reading ends with an error: a reader is free, and the folder has answered
    EXPECT_TRUE(next.WaitForOpenings(1)) << "The reading did not go past the one of the folder that hangs.";
    EXPECT_EQ(waits.Openings(), 0);
}

TEST_F(TrackInfo, FormatsIncludeTheAddOnsAndSurviveAnOutputChange)
{
    const FormatList& formats = m_player.GetSupportedFormats();
    const auto placeOf = [&](std::wstring_view pattern) {
        return std::ranges::find_if(formats, [&](const auto& format) { return format.m_pattern.starts_with(pattern); });
    };
    EXPECT_LT(placeOf(L"*.flac"), placeOf(L"*.mp1;*.mp2;*.mp3"));
    EXPECT_LT(placeOf(L"*.mp1;*.mp2;*.mp3"), placeOf(L"*.mo3"));
    EXPECT_LT(placeOf(L"*.mo3"), formats.end());

    m_player.Shutdown();
    m_player.Initialise();
    EXPECT_EQ(&m_player.GetSupportedFormats(), &formats);
}

} // namespace
} // namespace ovra::test
