/*
 * Checks that words, paths and failures pass between a test and the build machine's programs
 * unharmed, and that a BackgroundTool ends its own process only. The last test follows processes
 * by number, through what they print and what /proc shows.
 */
#include "Support/HostTools.h"
#include "Support/Wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <fstream>

namespace ovra::test {
namespace {

TEST(HostTools, PassAwkwardWordsAndPathsWhole)
{
    const TempFolder folder;
    const auto original = folder.Write(u8"Музыка/it's $a.txt", "content");
    // The target's folders do not exist yet, so its path must be translated by way of a parent
    // that does. The source holds a quote, a space and a dollar sign for the shell to leave alone.
    RunTool({"install", "-D", original, folder / u8"new/deeper/音.txt"});
    EXPECT_EQ(ReadBytes(folder / u8"new/deeper/音.txt"), "content");
    EXPECT_EQ(Python("import sys, mutagen; print(sys.argv[1:])", {"é \"b\"", 7}), "['é \"b\"', '7']\n");
}

TEST(HostTools, ReportAFailureInTheToolsOwnWords)
{
    EXPECT_EQ(TryTool({"sh", "-c", "exit 3"}).status, 3);
    EXPECT_NONFATAL_FAILURE(Ffmpeg({"-i", "missing.wav"}), "No such file");
}

TEST(HostTools, EndABackgroundToolAndNothingElse)
{
    const auto pidOf = [](const BackgroundTool& tool) {
        EXPECT_TRUE(WaitUntil([&] { return !ReadBytes(tool.OutputFile()).empty(); }));
        return std::stoi(ReadBytes(tool.OutputFile()));
    };
    // Running: a zombie, which no one may be there to reap, has no command line.
    const auto alive = [](int pid) {
        return TryTool({"grep", "-qs", ".", "/proc/" + std::to_string(pid) + "/cmdline"}).status == 0;
    };
    // The shell prints its own number, and exec keeps that number for sleep, so the test knows the
    // process it has to watch.
    const Command sleeper{"sh", "-c", "echo $$; exec sleep 60"};

    int pid = 0;
    {
        const BackgroundTool tool{sleeper};
        pid = pidOf(tool);
        EXPECT_TRUE(alive(pid));
    }
    EXPECT_FALSE(alive(pid));

    // A tool that has ended while its number went to another program.
    const BackgroundTool other{sleeper};
    {
        const BackgroundTool ended{{"true"}};
        const auto record = ended.OutputFile().parent_path() / "id";
        // The record has to be read while it still names the ended program, as the next line
        // overwrites it.
        EXPECT_TRUE(WaitUntil([&] { return !alive(std::stoi(ReadBytes(record))); }));
        // Now the record names the live sleeper, whose variable holds another folder. The
        // destructor must notice that and kill nothing.
        std::ofstream{record} << pidOf(other) << "\n";
    }
    EXPECT_TRUE(alive(pidOf(other)));
}

} // namespace
} // namespace ovra::test
