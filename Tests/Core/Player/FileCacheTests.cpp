#include "Base/Handles.h"
#include "Player/FileCache.h"
#include "Player/FileReaders.h"
#include "Support/Process.h"
#include "Support/TempFolder.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kBound = 2500ms;    // how long a file that does not answer may hold up its caller
constexpr auto kAtOnce = 500ms;    // an answer from memory, on a loaded machine
constexpr auto kUntrusted = 600ms; // after which the cache looks at the file again

// Readings that wait until the test lets them go, as a read from a share that has stopped answering does.
class Gate
{
public:
    ~Gate() { Open(); }

    auto Reading(int value) const
    {
        return [shared = m_shared, value](const std::wstring&) {
            ++shared->started;
            WaitForSingleObject(shared->open.get(), INFINITE);
            return std::make_shared<const int>(value);
        };
    }

    void Open() const { SetEvent(m_shared->open.get()); }
    void Close() const { ResetEvent(m_shared->open.get()); }
    int Started() const { return m_shared->started; }

private:
    struct Shared
    {
        UniqueHandle open{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        std::atomic<int> started = 0;
    };

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

auto Quickly(int value)
{
    return [value](const std::wstring&) { return std::make_shared<const int>(value); };
}

// The value, and whether it came within the time.
template <typename Read>
std::pair<int, bool> GetWithin(FileCache<int>& cache, const std::wstring& file, Read read, Clock::duration time)
{
    const Clock::time_point start = Clock::now();
    const int value = *cache.Get(file, read).value;
    return {value, Clock::now() - start < time};
}

// The value, whether it is still being read, and whether it came within the time.
struct Answer
{
    int value;
    bool pending;
    bool inTime;

    bool operator==(const Answer&) const = default;
};

template <typename Read>
Answer AnswerWithin(FileCache<int>& cache, const std::wstring& file, Read read, Clock::duration time)
{
    const Clock::time_point start = Clock::now();
    const FileAnswer<int> answer = cache.Get(file, read);
    return {*answer.value, answer.pending, Clock::now() - start < time};
}

std::ostream& operator<<(std::ostream& stream, const Answer& answer)
{
    return stream << answer.value << (answer.pending ? " pending" : " read") << (answer.inTime ? " in time" : " late");
}

TEST(FileCache, AReadingThatComesLateIsKeptUnlessTheFileWasForgotten)
{
    const TempFolder folder;
    const std::wstring file = folder.Write("song.mp3", "1");
    const auto quickly = Quickly;
    FileCache<int> cache;
    Gate gate;
    ASSERT_EQ(*cache.Get(file, quickly(1)).value, 1);

    // The file changes, and its reading does not answer: what was known stands, and at once once it has been waited
    // for.
    WriteBytes(file, "22");
    PumpFor(kUntrusted);
    EXPECT_EQ(GetWithin(cache, file, gate.Reading(2), kBound), std::pair(1, true));
    EXPECT_EQ(GetWithin(cache, file, gate.Reading(3), kAtOnce), std::pair(1, true));
    EXPECT_EQ(gate.Started(), 1);

    // Once it answers, what it read is kept, as the file has not changed since.
    gate.Open();
    EXPECT_TRUE(WaitUntil([&] { return *cache.Get(file, quickly(4)).value == 2; }));

    // A reading that began before the file was forgotten is dropped, even when it ends.
    gate.Close();
    WriteBytes(file, "333");
    PumpFor(kUntrusted);
    EXPECT_EQ(GetWithin(cache, file, gate.Reading(5), kBound), std::pair(2, true));
    cache.Forget(file);
    EXPECT_EQ(GetWithin(cache, file, quickly(6), kAtOnce), std::pair(0, true));
    gate.Open();
    bool keptTheDropped = false;
    EXPECT_TRUE(WaitUntil([&] {
        const int value = *cache.Get(file, quickly(6)).value;
        keptTheDropped |= value == 5;
        return value == 6;
    }));
    EXPECT_FALSE(keptTheDropped);
}

TEST(FileCache, AFileStillBeingReadIsNotKnownYetAndItsReadingIsTheNextAnswerWhenever)
{
    const TempFolder folder;
    const std::wstring file = folder.Write("song.mp3", "1");
    FileCache<int> cache;
    Gate gate;

    // The first question waits for the reading, once; the next ones are answered at once, and none reads again.
    EXPECT_EQ(AnswerWithin(cache, file, gate.Reading(7), kBound), (Answer{0, true, true}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AnswerWithin(cache, file, gate.Reading(8), kAtOnce), (Answer{0, true, true})) << i;
    EXPECT_EQ(gate.Started(), 1);

    // What it read is the answer to the next question, however much later that comes, and it is final.
    gate.Open();
    PumpFor(kUntrusted);
    gate.Close();
    EXPECT_EQ(AnswerWithin(cache, file, gate.Reading(9), kAtOnce), (Answer{7, false, true}));
    EXPECT_EQ(AnswerWithin(cache, file, gate.Reading(9), kAtOnce), (Answer{7, false, true}));
    EXPECT_EQ(gate.Started(), 1);

    // A file that came late is not waited for again when it has to be read again.
    WriteBytes(file, "22");
    PumpFor(kUntrusted);
    EXPECT_EQ(AnswerWithin(cache, file, gate.Reading(9), kAtOnce), (Answer{7, true, true}));
    EXPECT_TRUE(WaitUntil([&] { return gate.Started() == 2; }));
}

// A file that is loaded is forgotten while its reading is out, as the interface has just asked about it: the reading
// stands, and its answer is the next question's, with no second reading to wait for.
TEST(FileCache, AReadingThatStandsIsKeptWhenTheFileIsForgotten)
{
    const TempFolder folder;
    const std::wstring file = folder.Write("song.mp3", "1");
    FileCache<int> cache;
    Gate gate;
    EXPECT_TRUE(cache.Get(file, gate.Reading(1)).pending);
    ASSERT_TRUE(WaitUntil([&] { return gate.Started() == 1; }));
    cache.Forget(file, FileCache<int>::Under::Kept);
    gate.Open();
    EXPECT_TRUE(WaitUntil([&] { return !cache.Get(file, gate.Reading(2)).pending; }));
    EXPECT_EQ(*cache.Get(file, gate.Reading(3)).value, 1);
    EXPECT_EQ(gate.Started(), 1);
}

// Volumes whose files hang hold a few readers for good, trying one more each time the last hangs, but together no more
// than leave a volume's share of the workers' readers: a local file that a worker asks about still has one, and the
// files that waited for a reader of their volume are read once it answers.
TEST(FileCache, ThreeDeadVolumesLeaveALocalFileAReaderAndTheirFilesAreReadWhenTheyAnswer)
{
    SetInterfaceThread();
    const TempFolder folder;
    const std::wstring local = folder.Write("local.mp3", "1");
    FileCache<int> cache;
    Gate gate;
    const int threadsBefore = CountOwnThreads();

    std::vector<std::wstring> dead;
    for (const wchar_t* drive : {L"P:", L"Q:", L"R:"})
    {
        for (std::size_t i = 0; i <= kMaxReadersOfAVolume; ++i)
            dead.push_back(drive + (L"\\song" + std::to_wstring(i) + L".mp3"));
    }
    // Asked about again and again, as a worker going through a list does; none is waited for long.
    const auto askAboutAll = [&] {
        std::vector<std::jthread> askers;
        for (const std::wstring& file : dead)
        {
            askers.emplace_back([&, file] {
                EXPECT_EQ(AnswerWithin(cache, file, gate.Reading(1), kBound), (Answer{0, true, true}));
            });
        }
    };
    EXPECT_TRUE(WaitUntil([&] {
        askAboutAll();
        return gate.Started() == static_cast<int>(kMaxHeldReaders - kMaxReadersOfAVolume);
    })) << gate.Started();
    std::thread{[&] { EXPECT_EQ(AnswerWithin(cache, local, Quickly(2), 1s), (Answer{2, false, true})); }}.join();
    EXPECT_EQ(gate.Started(), static_cast<int>(kMaxHeldReaders - kMaxReadersOfAVolume));
    EXPECT_LE(CountOwnThreads(), threadsBefore + static_cast<int>(kMaxReaders));

    // A reading that has begun may not have ended yet, and is answered as not known meanwhile.
    gate.Open();
    for (const std::wstring& file : dead)
    {
        EXPECT_TRUE(WaitUntil([&] { return !cache.Get(file, Quickly(3)).pending; })) << file;
        EXPECT_EQ(*cache.Get(file, Quickly(3)).value, 1) << file;
    }
}

// A volume's count of answers moves when a reading of one of its files ends with what it read, however late: not for a
// reading that could not read its file, nor for a file of another volume.
TEST(FileCache, AVolumesCountOfAnswersMovesWithEachReadingOfItsFilesThatRead)
{
    const TempFolder folder;
    const std::wstring late = folder.Write("late.mp3", "1");
    const std::wstring failing = folder.Write("failing.mp3", "1");
    const std::wstring other = L"Q:\\song.mp3";
    FileCache<int> cache;
    Gate gate;
    const unsigned before = cache.CountAnswersOfVolume(late);
    const unsigned otherBefore = cache.CountAnswersOfVolume(other);

    EXPECT_TRUE(cache.Get(failing, [](const std::wstring&) { return std::shared_ptr<const int>{}; }).pending);
    EXPECT_EQ(cache.CountAnswersOfVolume(late), before);

    EXPECT_TRUE(cache.Get(late, gate.Reading(1)).pending);
    EXPECT_EQ(cache.CountAnswersOfVolume(late), before);
    gate.Open();
    EXPECT_TRUE(WaitUntil([&] { return cache.CountAnswersOfVolume(late) == before + 1; }));
    EXPECT_EQ(cache.CountAnswersOfVolume(failing), before + 1);
    EXPECT_EQ(cache.CountAnswersOfVolume(other), otherBefore);
}

// The questions of one action about one file share one patience: two readings that do not answer hold the caller
// no longer than one.
TEST(FileCache, QuestionsWithinOnePatienceWaitNoLongerTogetherThanOneAlone)
{
    const TempFolder folder;
    const std::wstring tags = folder.Write("tags.mp3", "1");
    const std::wstring length = folder.Write("length.mp3", "1");
    FileCache<int> first;
    FileCache<int> second;
    Gate gate;
    SetInterfaceThread();
    const Clock::time_point start = Clock::now();
    {
        const OnePatience patience;
        EXPECT_TRUE(first.Get(tags, gate.Reading(1)).pending);
        EXPECT_TRUE(second.Get(length, gate.Reading(2)).pending);
    }
    EXPECT_LT(Clock::now() - start, kInterfacePatience * 3 / 2) << "Each question waited its own patience.";
    EXPECT_TRUE(WaitUntil([&] { return gate.Started() == 2; })) << "The second reading did not begin.";
}

// Questions about one file that ask for different things of it, while the interface forgets it now and then as it is
// loaded: each final answer holds what its question asked for, whoever began the reading that gave it.
TEST(FileCache, AFinalAnswerHoldsWhatItsQuestionAskedFor)
{
    struct Facts
    {
        bool tags = false;
        bool length = false;
    };
    const TempFolder folder;
    const std::wstring file = folder.Write("song.mp3", "1");
    FileCache<Facts> cache;
    const auto ask = [&](bool Facts::*fact) {
        const auto read = [fact](const std::wstring&, const std::shared_ptr<const Facts>& known) {
            auto facts = std::make_shared<Facts>(known ? *known : Facts{});
            (*facts).*fact = true;
            return std::shared_ptr<const Facts>{std::move(facts)};
        };
        const FileAnswer<Facts> answer = cache.Get(file, read, [fact](const Facts& facts) { return facts.*fact; });
        return answer.pending || (*answer.value).*fact;
    };

    std::atomic<int> wrong = 0;
    std::atomic<int> asked = 0;
    {
        const auto asker = [&](std::stop_token stop, bool Facts::*fact) {
            for (; !stop.stop_requested(); ++asked)
                wrong += !ask(fact);
        };
        const std::jthread askers[] = {std::jthread{asker, &Facts::tags}, std::jthread{asker, &Facts::length},
                                       std::jthread{asker, &Facts::tags}, std::jthread{asker, &Facts::length}};
        for (const Clock::time_point end = Clock::now() + 1500ms; Clock::now() < end;)
        {
            cache.Forget(file);
            std::this_thread::sleep_for(1ms);
        }
    }
    EXPECT_GT(asked, 100);
    EXPECT_EQ(wrong, 0) << "of " << asked;
}

// The part of a path that a share which stops answering takes down with it.
TEST(FileReaders, AVolumeIsTheDriveOrShareOfAPath)
{
    const std::pair<std::wstring_view, std::wstring_view> cases[] = {
        {L"C:\\Music\\song.mp3", L"C:"},
        {L"c:song.mp3", L"c:"},
        {L"\\\\nas\\music\\album\\song.mp3", L"\\\\nas\\music"},
        {L"//nas/music/song.mp3", L"//nas/music"},
        {L"\\\\nas\\music", L"\\\\nas\\music"},
        {L"\\\\?\\UNC\\nas\\music\\song.mp3", L"\\\\?\\UNC\\nas\\music"},
        {L"\\\\?\\D:\\song.mp3", L"\\\\?\\D:"},
        {L"\\\\.\\pipe\\share\\song.mp3", L"\\\\.\\pipe"},
        {L"song.mp3", L""},
    };
    for (const auto& [path, volume] : cases)
        EXPECT_EQ(VolumeOf(path), volume) << std::wstring{path};
}

} // namespace
} // namespace ovra::test
