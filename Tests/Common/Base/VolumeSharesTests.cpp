#include "Base/VolumeShares.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLate = VolumeShares::kLateAfter;

class VolumeSharing : public testing::Test
{
protected:
    // Begins work for the volume as often as it may, and says how many times that was.
    int BeginAll(std::wstring_view volume, bool urgent = false)
    {
        int begun = 0;
        for (; m_shares.MayBegin(volume, urgent, m_now); ++begun)
            m_out.push_back(m_shares.Begin(volume, m_now));
        return begun;
    }

    std::uint64_t BeginOne(std::wstring_view volume)
    {
        EXPECT_TRUE(m_shares.MayBegin(volume, false, m_now));
        return m_out.emplace_back(m_shares.Begin(volume, m_now));
    }

    VolumeShares m_shares{{.threads = 16, .held = 12, .ofAVolume = 3}};
    VolumeShares::Clock::time_point m_now{};
    std::vector<std::uint64_t> m_out;
};

// A share that does not answer takes one thread at first, then one more each time the last hangs, and no more once
// a few hang; its first answer lets it take threads again.
TEST_F(VolumeSharing, AVolumeThatDoesNotAnswerHoldsAFewThreadsUntilItAnswers)
{
    EXPECT_EQ(BeginAll(L"N:"), 1);
    EXPECT_FALSE(m_shares.IsLate(L"N:", m_now));
    for (int probe = 2; probe <= 4; ++probe)
    {
        m_now += kLate;
        EXPECT_TRUE(m_shares.IsLate(L"N:", m_now));
        EXPECT_EQ(BeginAll(L"N:"), 1) << probe;
    }
    m_now += kLate;
    EXPECT_EQ(BeginAll(L"N:"), 0);
    EXPECT_EQ(BeginAll(L"N:", true), 0);
    m_now += 1h;
    EXPECT_EQ(BeginAll(L"N:"), 0);
    EXPECT_EQ(BeginAll(L"C:"), 1); // another volume is not held up

    m_shares.End(m_out.front(), m_now);
    EXPECT_FALSE(m_shares.IsLate(L"n:", m_now));
    EXPECT_EQ(BeginAll(L"N:"), 3);
}

// Three files that answer late leave their volume threads for the files beside them, which answer.
TEST_F(VolumeSharing, SlowFilesOfAVolumeThatAnswersLeaveItThreadsBesideThem)
{
    m_shares.End(BeginOne(L"C:"), m_now); // the volume has answered before
    m_out.clear();
    EXPECT_EQ(BeginAll(L"C:"), 3);
    m_now += kLate;
    // Nothing has answered since: one more tries the volume, and answers at once.
    ASSERT_TRUE(m_shares.IsLate(L"C:", m_now));
    EXPECT_EQ(BeginAll(L"C:"), 1);
    m_shares.End(m_out.back(), m_now);
    EXPECT_FALSE(m_shares.IsLate(L"C:", m_now));
    EXPECT_EQ(BeginAll(L"C:"), 3);
    // Three more are slow: once one more has answered, the volume takes a thread beside the six, one at a time.
    m_now += kLate;
    EXPECT_EQ(BeginAll(L"C:"), 1);
    m_shares.End(m_out.back(), m_now);
    EXPECT_EQ(BeginAll(L"C:"), 1);
    EXPECT_EQ(m_shares.Running(), 7u);
}

// However many volumes hang, the last threads are kept for what the user looks at or plays.
TEST_F(VolumeSharing, UrgentWorkKeepsThreadsOfItsOwnAndGoesAheadOfItsVolumesBacklog)
{
    for (const wchar_t drive : std::wstring_view{L"DEFGHIJKLMNOP"})
        BeginAll(std::wstring{drive, L':'});
    EXPECT_EQ(m_shares.Running(), 12u);
    EXPECT_FALSE(m_shares.MayBegin(L"C:", false, m_now));
    EXPECT_TRUE(m_shares.AllSlow(m_now + kLate));
    EXPECT_EQ(BeginAll(L"C:", true), 2); // a volume that has not answered yet, and one ahead of it
    m_shares.End(m_out.back(), m_now);
    m_out.pop_back();
    EXPECT_EQ(BeginAll(L"C:", true), 3); // it has answered, and takes up to the last thread
    EXPECT_EQ(BeginAll(L"", true), 0) << m_shares.Running();
    EXPECT_EQ(m_shares.Running(), 16u);
}

} // namespace
} // namespace ovra::test
