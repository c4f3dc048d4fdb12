// What the playlist pays for each title, and what the interface pays for asking about the same file again.
#include "Bench/Report.h"
#include "Player/OvraPlayerBASS.h"
#include "Support/HostTools.h"

#include <gtest/gtest.h>

namespace ovra::bench {
namespace {

// Twenty seconds of noise, encoded in the format that ffmpeg derives from the file's extension.
std::filesystem::path MakeSong(const std::filesystem::path& file)
{
    test::Ffmpeg({"-f", "lavfi", "-i", "anoisesrc=d=20", "-metadata", "artist=Band", "-metadata", "title=Song", file});
    return file;
}

// A failed ASSERT leaves only this function, so the calling loop goes on with its next file.
void LookUpTitle(const OvraPlayer& player, const std::wstring& file)
{
    OvraTagInfo tags;
    OvraServerInfo server;
    player.GetTrackInfo(file, tags, server);
    ASSERT_EQ(tags.formattedTitle, L"Band - Song");
}

TEST(Tags, TitlesOfManyFiles)
{
    constexpr int kFiles = 100;

    const OvraPlayerBASS player;
    for (const std::string extension : {"mp3", "ogg", "flac", "m4a"})
    {
        const test::TempFolder folder;
        // Encoded once for each format and then written out 100 times, which spares a run of
        // ffmpeg for every file.
        const std::string song = test::ReadBytes(MakeSong(folder / ("song." + extension)));
        std::vector<std::wstring> files;
        for (int i = 0; i < kFiles; ++i)
            files.push_back(folder.Write(std::to_string(i) + "." + extension, song));

        // The best of ten passes over the same files, so a slower first pass, before they are
        // cached, does not count.
        const double seconds = BestSeconds(10, [&] {
            for (const std::wstring& file : files)
                LookUpTitle(player, file);
        });
        // A floor, not a ceiling: 100 files in 0.05 s make 2,000 files/s.
        ReportAtLeast("Tags: titles of warm " + extension + " files", kFiles / seconds, 1000, "files/s");
    }
}

TEST(Tags, PollingAStoppedPlayer)
{
    constexpr int kPolls = 10'000;

    const test::TempFolder folder;
    const std::wstring file = MakeSong(folder / "song.mp3");
    const OvraPlayerBASS player;
    const double seconds = BestSeconds(5, [&] {
        for (int i = 0; i < kPolls; ++i)
        {
            LookUpTitle(player, file);
            ASSERT_GT(player.GetLength(file.c_str()), 0u);
        }
    });
    // One poll is both calls together: 0.05 s for 10,000 polls gives 5 µs.
    Report("Player: title and length of the loaded file", seconds / kPolls * 1e6, "µs");
}

} // namespace
} // namespace ovra::bench
