#include "Base/Handles.h"
#include "Player/FileCache.h"
#include "Player/FileReaders.h"
#include "Support/TempFolder.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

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

// The value, and whether it came within the time.
template <typename Read>
std::pair<int, bool> GetWithin(FileCache<int>& cache, const std::wstring& file, Read read, Clock::duration time)
{
    const Clock::time_point start = Clock::now();
    const int value = *cache.Get(file, read);
    return {value, Clock::now() - start < time};
}

TEST(FileCache, AReadingThatComesLateIsKeptUnlessTheFileWasForgotten)
{
    const TempFolder folder;
    const std::wstring file = folder.Write("song.mp3", "1");
    const auto quickly = [](int value) {
        return [value](const std::wstring&) { return std::make_shared<const int>(value); };
    };
    FileCache<int> cache;
    Gate gate;
    ASSERT_EQ(*cache.Get(file, quickly(1)), 1);

    // The file changes, and its reading does not answer: what was known stands, and at once once it has been waited
    // for.
    WriteBytes(file, "22");
    PumpFor(kUntrusted);
    EXPECT_EQ(GetWithin(cache, file, gate.Reading(2), kBound), std::pair(1, true));
    EXPECT_EQ(GetWithin(cache, file, gate.Reading(3), kAtOnce), std::pair(1, true));
    EXPECT_EQ(gate.Started(), 1);

    // Once it answers, what it read is kept, as the file has not changed since.
    gate.Open();
    EXPECT_TRUE(WaitUntil([&] { return *cache.Get(file, quickly(4)) == 2; }));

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
        const int value = *cache.Get(file, quickly(6));
        keptTheDropped |= value == 5;
        return value == 6;
    }));
    EXPECT_FALSE(keptTheDropped);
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
