/*
 * Checks that the tag library keeps one record per thread and releases it with the thread. The
 * first test lets several threads read different files, holds them until all have read, and then
 * has them read, set and format titles at the same time. The second reads a large picture on one
 * short-lived thread after another and compares the memory of the process before and after.
 */
#include "TagFiles.h"

#include "Base/Win32.h"

#include <psapi.h>

#include <atomic>
#include <latch>
#include <thread>

namespace ovra::test {
namespace {

using TagThreads = TagFiles;

TEST_F(TagThreads, EachThreadHasARecordOfItsOwn)
{
    // One file for each reader: TagLib's tags, ID3v1 among them, MP4 metadata, and the audio library's lists and
    // module names.
    const struct
    {
        std::filesystem::path file;
        std::wstring title;
    } cases[] = {
        {Encode(L".mp3", {"-metadata", "title=Один", "-write_id3v1", "1"}), L"Один"},
        {Encode(L".ogg", {"-metadata", "title=Two"}), L"Two"},
        {Encode(L".m4a", {"-metadata", "title=Three"}), L"Three"},
        {Encode(L".opus", {"-metadata", "title=Four"}), L"Four"},
        {m_folder.Write(L"five.mod", MakeModule("Five")), L"Five"},
    };
    constexpr int kRounds = 30;

    // No thread asks for its title before all have read, so a shared record would show one file's
    // title to several threads. The read before it is checked with EXPECT, because ASSERT would
    // leave the lambda on failure and the others would wait at the latch forever.
    std::latch allRead{std::ssize(cases)};
    std::atomic<int> wrong = 0;
    std::vector<std::wstring> firstSeen(std::size(cases));
    {
        // The threads are joined where this block ends, so the checks below see final values. Each
        // thread writes only its own element of firstSeen, which therefore needs no lock.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < std::size(cases); ++i)
        {
            threads.emplace_back([&, i] {
                const auto& [file, title] = cases[i];
                EXPECT_TRUE(OvraTagsReadTagInformation(file.c_str()));
                allRead.arrive_and_wait();
                firstSeen[i] = Text(OvraTagsGetTitle);

                // Then reads and formatted titles of their own fields, all at the same time.
                for (int round = 0; round < kRounds; ++round)
                {
                    wrong += !OvraTagsReadTagInformation(file.c_str()) || Text(OvraTagsGetTitle) != title;
                    // The reset and the set title replace what was just read, so the formatted
                    // title must come from this thread's own fields and the year must be 0.
                    OvraTagsResetInformation();
                    OvraTagsSetTitle(title.c_str());
                    wchar_t formatted[64];
                    OvraTagsCreateUserFormattedString(L"%TITL", formatted, std::size(formatted));
                    wrong += formatted != title || OvraTagsGetYear() != 0;
                }
            });
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(firstSeen[i], cases[i].title) << cases[i].file;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Text(OvraTagsGetTitle), L"(not valid)"); // this thread has read nothing
}

TEST_F(TagThreads, ARecordIsFreedWhenItsThreadEnds)
{
    constexpr int kPictureBytes = 8 << 20;
    // Thirty pictures of 8 MiB make 240 MiB, and the growth allowed below is a quarter of that, 60
    // MiB. The product, 251658240, still fits in an int; much larger values would not.
    constexpr int kThreads = 30;
    const auto file = Encode(L".mp3");
    Mutagen(file, "t = ID3(); t.add(TIT2(encoding=1, text='Song')); "
                  "t.add(APIC(mime='image/png', desc='a', data=b'x' * " +
                      std::to_string(kPictureBytes) + ")); t.save(path)");
    const auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS memory{};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        // As a double, since the difference of two unsigned sizes would wrap round if the memory
        // had shrunk.
        return static_cast<double>(memory.PagefileUsage);
    };

    const double before = privateBytes();
    for (int i = 0; i < kThreads; ++i)
    {
        // The unnamed thread is joined at the end of this statement, so the threads run one after
        // another and two pictures are never needed at once by design of the loop.
        std::jthread{[&] {
            ASSERT_TRUE(OvraTagsReadTagInformation(file.c_str()));
            EXPECT_EQ(OvraTagsGetAlbumArt(nullptr, 0), kPictureBytes);
        }};
    }
    // Each record that stayed would hold its picture.
    EXPECT_LT(privateBytes() - before, kThreads * kPictureBytes / 4);
}

} // namespace
} // namespace ovra::test
