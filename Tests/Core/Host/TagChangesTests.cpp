#include "Host/TagChanges.h"

#include "Player/FileReaders.h"

#include "Support/MessageBoxes.h"
#include "Support/TempFolder.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

// Writes whose files answered and then stopped answering half way are waited for all together at the end, however
// many there are, until the end's one deadline and no longer, and the user is told of each file.
TEST(TagChanges, WritesUnderWayAtTheEndAreWaitedForTogetherAndEachUnwrittenFileIsTold)
{
    const TempFolder folder;
    // Set as the test ends, so that the writes end too.
    const auto answer = std::make_shared<UniqueHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> begun = 0;
    TagChanges changes;
    std::vector<std::wstring> files;
    // A volume that has not answered yet is given one reader at a time.
    WriteBytes(folder / "answers.mp3", "ID3");
    ASSERT_EQ(TagChange::Start((folder / "answers.mp3").wstring(), [](const std::wstring&) { return true; })
                  ->WaitUntil(Clock::now() + 5s),
              TagChange::State::Done);
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
    {
        WriteBytes(folder / name, "ID3");
        files.push_back((folder / name).wstring());
        changes.Keep(files.back(), TagChange::Start(files.back(), [answer, &begun](const std::wstring&) {
                         ++begun;
                         WaitForSingleObject(answer->get(), INFINITE);
                         return true;
                     }));
    }
    ASSERT_TRUE(WaitUntil([&] { return begun == 3; })) << begun;

    const ExpectedMessageBox notWritten{L"did not answer before Ovra closed"};
    const Clock::time_point start = Clock::now();
    constexpr auto kDeadline = TagChanges::kGraceForWrites + 200ms;
    changes.EndAll(HostClient{nullptr}, start + kDeadline);
    const Clock::duration took = Clock::now() - start;
    SetEvent(answer->get());
    EXPECT_GE(took, kDeadline - 50ms) << "The writes under way were not given what was left of the deadline.";
    EXPECT_LT(took, kDeadline + 1s) << "The end went past its deadline."; // the box is closed meanwhile
    for (const std::wstring& file : files)
        EXPECT_NE(notWritten.Text().find(file), std::wstring::npos) << notWritten.Text();
    EXPECT_TRUE(changes.IsEmpty());
}

} // namespace
} // namespace ovra::test
