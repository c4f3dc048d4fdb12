#include "Support/HostTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace ovra::test {
namespace {

TEST(HostTools, PassAwkwardWordsAndPathsWhole)
{
    const TempFolder folder;
    const auto original = folder.Write(u8"Музыка/it's $a.txt", "content");
    RunTool({"install", "-D", original, folder / u8"new/deeper/音.txt"});
    EXPECT_EQ(ReadBytes(folder / u8"new/deeper/音.txt"), "content");
    EXPECT_EQ(Python("import sys, mutagen; print(sys.argv[1:])", {"é \"b\"", 7}), "['é \"b\"', '7']\n");
}

TEST(HostTools, ReportAFailureInTheToolsOwnWords)
{
    EXPECT_EQ(TryTool({"sh", "-c", "exit 3"}).status, 3);
    EXPECT_NONFATAL_FAILURE(Ffmpeg({"-i", "missing.wav"}), "No such file");
}

} // namespace
} // namespace ovra::test
