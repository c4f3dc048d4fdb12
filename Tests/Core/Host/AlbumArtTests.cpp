#include "Host/AlbumArt.h"

#include "Support/HostTools.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include "Player/FileReaders.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace ovra::test {
namespace {

// Pictures are told apart by their width. Each is red above and blue below.
class AlbumArt : public testing::Test
{
protected:
    std::filesystem::path Draw(const std::string& name, int width) const
    {
        RunTool({"convert", "-size", std::to_string(width) + "x16", "xc:red", "xc:blue", "-append", m_folder / name});
        return m_folder / name;
    }

    long WidthFound(std::wstring_view album = L"Album", const char* track = "track.mp3") const
    {
        const std::optional<Cover> cover = FindAlbumArt((m_folder / track).wstring(), album);
        return cover ? cover->width : 0;
    }

    TempFolder m_folder;
};

TEST_F(AlbumArt, IsDecodedUprightInEachFormat)
{
    for (const char* name : {"a.jpg", "a.gif", "a.png"})
    {
        SCOPED_TRACE(name);
        const std::optional<Cover> cover = LoadPictureFromMemory(AsBytes(ReadBytes(Draw(name, 21))));
        ASSERT_TRUE(cover);
        EXPECT_EQ(std::pair(cover->width, cover->height), std::pair(21L, 32L));

        const UniqueDC dc{CreateCompatibleDC(nullptr)};
        const ScopedSelect selected{dc.get(), cover->bitmap.get()};
        EXPECT_GT(GetRValue(GetPixel(dc.get(), 20, 0)), 240);
        EXPECT_GT(GetBValue(GetPixel(dc.get(), 20, 31)), 240);
    }
}

TEST_F(AlbumArt, ThatIsBrokenOrHugeIsRefused)
{
    EXPECT_FALSE(LoadPictureFromMemory({}));
    EXPECT_FALSE(LoadPictureFromMemory(AsBytes("This is no picture.")));

    Ffmpeg({"-f", "lavfi", "-i", "nullsrc=s=6100x6100,format=monob", "-frames:v", 1, m_folder / "huge.png"});
    EXPECT_FALSE(LoadPictureFromMemory(AsBytes(ReadBytes(m_folder / "huge.png"))));
}

TEST_F(AlbumArt, IsSoughtByNameFirstAndByExtensionSecond)
{
    EXPECT_EQ(WidthFound(), 0);

    // Each takes precedence over all before it.
    int width = 0;
    for (const char* name :
         {"my cover art.jpg", "Front Cover.png", "Album.png", "cover.png", "cover.jpg", "folder.gif"})
    {
        Draw(name, ++width);
        EXPECT_EQ(WidthFound(), width) << name;
    }

    m_folder.Write("folder.jpg", "This is no picture.");
    EXPECT_EQ(WidthFound(), width);
}

TEST_F(AlbumArt, IsAFileWhoseNameMatchesInAnyCase)
{
    std::filesystem::create_directories(m_folder / "cover.jpg");
    EXPECT_EQ(WidthFound(), 0);
    Draw("FOLDER.PNG", 3);
    EXPECT_EQ(WidthFound(), 3);
}

TEST_F(AlbumArt, IsNotSoughtWhereAnAlbumTagPointsTo)
{
    Draw("private.png", 5);
    m_folder.Write("music/track.mp3", "");
    EXPECT_EQ(WidthFound(L"private"), 5);
    EXPECT_EQ(WidthFound(L"*"), 0);
    EXPECT_EQ(WidthFound(L"priv?te"), 0);
    EXPECT_EQ(WidthFound(L"..\\private", "music/track.mp3"), 0);
    EXPECT_EQ(WidthFound(L"../private", "music/track.mp3"), 0);
}

// Folders on shares that answer when the test lets them: each search waits until its volume is awake.
class AlbumArtOfSleepingShares : public AlbumArt
{
protected:
    struct Shares
    {
        std::mutex mutex;
        std::condition_variable woken;
        std::set<std::wstring> awake;
    };

    AlbumArtOfSleepingShares()
    {
        std::filesystem::create_directories(m_folder / "album");
        std::filesystem::rename(Draw("front.jpg", 7), m_folder / "album" / "front.jpg");
    }

    ~AlbumArtOfSleepingShares() override
    {
        for (const wchar_t* volume : {L"\\\\a\\share", L"\\\\b\\share"})
            Wake(volume);
    }

    void Wake(const std::wstring& volume) const
    {
        {
            const std::lock_guard lock{m_shares->mutex};
            m_shares->awake.insert(volume);
        }
        m_shares->woken.notify_all();
    }

    // A track on the share `volume` whose folder holds what the test's folder `name` holds.
    static std::wstring Track(const std::wstring& volume, const std::wstring& name)
    {
        return volume + L"\\" + name + L"\\track.mp3";
    }

    const std::shared_ptr<Shares> m_shares = std::make_shared<Shares>();
    std::atomic<int> m_searched = 0;
    AlbumArtSearch m_search{[shares = m_shares, folder = m_folder.Path(),
                             searched = &m_searched](const std::wstring& track, const std::wstring& album) {
        const std::wstring volume{VolumeOf(track)};
        ++*searched;
        std::unique_lock lock{shares->mutex};
        shares->woken.wait(lock, [&] { return shares->awake.contains(volume); });
        lock.unlock();
        return FindAlbumArt((folder / std::filesystem::path{track}.parent_path().filename() / "track.mp3").wstring(),
                            album);
    }};
};

TEST_F(AlbumArtOfSleepingShares, IsNotWaitedForAndIsAnsweredOnceTheShareWakes)
{
    using Clock = std::chrono::steady_clock;
    const std::wstring track = Track(L"\\\\a\\share", L"album");
    for (int ask = 0; ask < 3; ++ask)
    {
        const Clock::time_point asked = Clock::now();
        const AlbumArtSearch::Answer answer = m_search.Find(track, L"Album");
        EXPECT_LT(Clock::now() - asked, ask == 0 ? 1s : 100ms) << ask;
        EXPECT_TRUE(answer.searching) << ask;
        EXPECT_FALSE(answer.cover) << ask;
    }
    EXPECT_EQ(m_searched, 1) << "the folder is searched once, however often it is asked about";

    Wake(L"\\\\a\\share");
    AlbumArtSearch::Answer answer;
    EXPECT_TRUE(WaitUntil([&] { return !(answer = m_search.Find(track, L"Album")).searching; }));
    ASSERT_TRUE(answer.cover);
    EXPECT_EQ(answer.cover->width, 7);
    // Each asker owns a picture of its own.
    const AlbumArtSearch::Answer again = m_search.Find(track, L"Album");
    ASSERT_TRUE(again.cover);
    EXPECT_NE(again.cover->bitmap.get(), answer.cover->bitmap.get());
}

// A share whose folders never answer, though the share itself does, holds one search a folder, as any folder of it may
// answer, trying them one at a time, and no more than a volume's share and one more, as each search is for the user:
// however many of its folders are asked about, the folders of another volume, not asked before, are searched meanwhile.
TEST_F(AlbumArtOfSleepingShares, ThatNeverWakesHoldsFewSearches)
{
    constexpr int kHolding = AlbumArtSearch::kMostSearchesOfAVolume + 1;
    const auto askAll = [&] { // asked about again, as a window does
        for (const wchar_t* name : {L"one", L"two", L"three", L"four", L"five", L"six", L"seven", L"eight"})
            EXPECT_TRUE(m_search.Find(Track(L"\\\\a\\share", name), L"").searching) << name;
    };
    EXPECT_TRUE(WaitUntil([&] {
        askAll();
        return m_searched >= kHolding;
    }));
    // Long enough for a folder that hangs to be followed by several more, one at a time, if the share could take them.
    for (const auto until = std::chrono::steady_clock::now() + 1500ms; std::chrono::steady_clock::now() < until;)
    {
        askAll();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(m_searched, kHolding);

    Wake(L"\\\\b\\share");
    AlbumArtSearch::Answer answer;
    EXPECT_TRUE(WaitUntil([&] { return !(answer = m_search.Find(Track(L"\\\\b\\share", L"album"), L"")).searching; }));
    EXPECT_TRUE(answer.cover);
    EXPECT_TRUE(m_search.Find(Track(L"\\\\a\\share", L"eight"), L"").searching);
    EXPECT_EQ(m_searched, kHolding + 1);
}

} // namespace
} // namespace ovra::test
