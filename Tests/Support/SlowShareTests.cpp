// The stand-in for a share that answers late, as a program under Wine meets it: each of its calls on a held share
// waits until the hold is lifted, while its other threads, the test program and other shares go on.
#include "Support/SlowShare.h"

#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;

// Long enough for a call that should wait to have answered if it did not.
constexpr auto kHeldFor = 1s;

class SlowShareTest : public testing::Test
{
protected:
    // The probe asks about each path on a thread of its own and notes "N ok" or "N failed" as each answers.
    Process Probe(std::vector<std::wstring> operations) const
    {
        fs::remove(m_report);
        operations.insert(operations.begin(), m_report.wstring());
        return Process{BuildFolder() / L"SlowShareProbe.exe", operations, m_shares.ProgramEnvironment()};
    }

    bool Noted(const std::string& line) const
    {
        return ("\n" + ReadBytes(m_report)).find("\n" + line + "\n") != std::string::npos;
    }
    bool Answered(int operation) const
    {
        return Noted(std::to_string(operation) + " ok") || Noted(std::to_string(operation) + " failed");
    }

    // The probe's call has reached the held share and is still waiting well after that.
    [[nodiscard]] bool WaitsInShare(const SlowShare& share, int callsBefore, int operation) const
    {
        if (!WaitUntil([&] { return share.Calls() > callsBefore; }))
            return false;
        PumpFor(kHeldFor);
        return !Answered(operation);
    }

    void Go() const { WriteBytes(m_report.wstring() + L".go", ""); }

    SlowShares m_shares;
    SlowShare m_held{m_shares, L"held"};
    SlowShare m_other{m_shares, L"other"};

private:
    TempFolder m_reports;
    fs::path m_report = m_reports / "report.txt";
};

struct HeldCall
{
    const wchar_t* operation;
    bool ofFolder;
};

class HeldCalls : public SlowShareTest, public testing::WithParamInterface<HeldCall>
{};

TEST_P(HeldCalls, WaitUntilTheHoldIsLiftedWhileOtherPathsAnswer)
{
    const auto [operation, ofFolder] = GetParam();
    const fs::path file = m_held.Write("song.mp3", std::string(10'000, 'x'));
    const fs::path elsewhere = m_other.Write("other.mp3", "x");
    const bool reads = operation == std::wstring_view{L"read"};

    if (!reads)
        m_held.Hold();
    const Process probe = Probe({operation, ofFolder ? m_held.Folder() : file, L"attributes", elsewhere});
    int callsBefore = 0;
    if (reads)
    {
        // A read on a handle that was opened while the share still answered.
        ASSERT_TRUE(WaitUntil([&] { return Noted("0 open"); }));
        callsBefore = m_held.Calls();
        m_held.Hold();
        Go();
    }

    EXPECT_TRUE(WaitUntil([&] { return Noted("1 ok"); })) << "A path of another share waited too.";
    EXPECT_TRUE(WaitsInShare(m_held, callsBefore, 0));
    EXPECT_GT(m_held.HeldCalls(), 0);
    EXPECT_EQ(m_other.HeldCalls(), 0);

    // The test program has none of the program's environment: it is answered while the share is still held. Were
    // it held too, its question would end at the lift below.
    std::atomic<DWORD> attributes = INVALID_FILE_ATTRIBUTES;
    std::atomic<bool> answered = false;
    const std::jthread asking{[&] {
        attributes = GetFileAttributesW(file.c_str());
        answered = true;
    }};
    EXPECT_TRUE(WaitUntil([&] { return answered.load(); }));
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(m_held.IsHeld());

    m_held.Lift();
    EXPECT_TRUE(WaitUntil([&] { return Noted("0 ok"); }));
    EXPECT_EQ(probe.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SlowShare, HeldCalls,
                         testing::Values(HeldCall{L"attributes", false}, HeldCall{L"open", false},
                                         HeldCall{L"read", false}, HeldCall{L"list", true}),
                         [](const testing::TestParamInfo<HeldCall>& each) {
                             return fs::path{each.param.operation}.string();
                         });

enum class Volume
{
    DriveZ,
    DriveLetter,
    Unc,
};

class Volumes : public SlowShareTest, public testing::WithParamInterface<Volume>
{};

TEST_P(Volumes, HoldAgainAfterALiftAndAnswerUnderTheirOwnPath)
{
    if (GetParam() == Volume::DriveLetter)
    {
        EXPECT_EQ(m_held.MapDrive(L'm'), L"M:\\");
    }
    if (GetParam() == Volume::Unc)
    {
        EXPECT_EQ(m_held.MapUnc(L"nas", L"music"), L"\\\\nas\\music");
    }
    const fs::path song = m_held.Write("song.mp3", "x");

    m_held.Hold();
    const Process first = Probe({L"attributes", song});
    EXPECT_TRUE(WaitsInShare(m_held, 0, 0));
    m_held.Lift();
    EXPECT_TRUE(WaitUntil([&] { return Noted("0 ok"); })) << "The program does not find " << song;
    EXPECT_EQ(first.WaitForExit(), 0u);

    // Back, and gone again: the next call waits as the first did, until a lift that comes while it waits.
    m_held.Hold();
    const int callsBefore = m_held.Calls();
    const Process second = Probe({L"open", song});
    EXPECT_TRUE(WaitsInShare(m_held, callsBefore, 0));
    m_held.LiftAfter(500ms);
    EXPECT_TRUE(WaitUntil([&] { return Noted("0 ok") && !m_held.IsHeld(); }));
    EXPECT_EQ(second.WaitForExit(), 0u);
}

std::string NameOf(const testing::TestParamInfo<Volume>& each)
{
    constexpr const char* kNames[] = {"DriveZ", "DriveLetter", "Unc"};
    return kNames[static_cast<int>(each.param)];
}

INSTANTIATE_TEST_SUITE_P(SlowShare, Volumes, testing::Values(Volume::DriveZ, Volume::DriveLetter, Volume::Unc), NameOf);

} // namespace
} // namespace ovra::test
