#include "Base/VolumeShares.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace ovra::test {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLate = VolumeShares::kLateAfter;
constexpr std::size_t kOfAVolume = 3;
constexpr std::size_t kStuck = 6;
constexpr VolumeShares::Limits kLimits{.threads = 16, .held = 12, .ofAVolume = kOfAVolume, .stuck = kStuck};

class VolumeSharing : public testing::Test
{
protected:
    // Begins work for the volume as often as it may, and says how many times that was. Work of a volume that is
    // there has its volume's answer at once; work of a dead one never.
    int BeginAll(std::wstring_view volume, bool urgent = false, bool there = true)
    {
        int begun = 0;
        for (; m_shares.MayBegin(volume, urgent, m_now); ++begun)
        {
            m_out.push_back(m_shares.Begin(volume, m_now));
            if (there)
                m_shares.VolumeAnswered(m_out.back(), m_now);
        }
        return begun;
    }

    int BeginAllOfADeadVolume(std::wstring_view volume, bool urgent = false) { return BeginAll(volume, urgent, false); }

    // A piece of work of the volume, which answers at once.
    void Answer(std::wstring_view volume, bool urgent = false)
    {
        ASSERT_TRUE(m_shares.MayBegin(volume, urgent, m_now));
        m_shares.End(m_shares.Begin(volume, m_now), m_now);
    }

    // Anew, with no volume known.
    void Reset()
    {
        m_known = std::make_unique<KnownVolumes>();
        m_shares = VolumeShares{kLimits, *m_known};
        m_out.clear();
    }

    std::unique_ptr<KnownVolumes> m_known = std::make_unique<KnownVolumes>();
    VolumeShares m_shares{kLimits, *m_known};
    VolumeShares::Clock::time_point m_now{};
    std::vector<std::uint64_t> m_out;
};

// A share that does not answer takes one thread, whether it has never answered or answered a moment ago, and no more
// until it answers, urgent work neither; its first answer lets it take threads again.
TEST_F(VolumeSharing, AVolumeThatDoesNotAnswerHoldsOneThreadUntilItAnswers)
{
    for (const bool answeredBefore : {false, true})
    {
        SCOPED_TRACE(answeredBefore ? "answered a moment ago" : "never answered");
        Reset();
        if (answeredBefore)
        {
            Answer(L"N:");
            m_now += 1ms;
        }
        EXPECT_EQ(BeginAllOfADeadVolume(L"N:", true), 1);
        EXPECT_FALSE(m_shares.IsLate(L"N:", m_now));
        for (int time = 0; time < 8; ++time)
        {
            m_now += kLate;
            EXPECT_TRUE(m_shares.IsLate(L"N:", m_now));
            EXPECT_EQ(BeginAllOfADeadVolume(L"N:"), 0);
            EXPECT_EQ(BeginAllOfADeadVolume(L"N:", true), 0);
        }
        m_now += 1h;
        EXPECT_EQ(BeginAllOfADeadVolume(L"N:"), 0);
        EXPECT_EQ(m_shares.Running(), 1u);
        EXPECT_EQ(BeginAll(L"C:"), 3); // another volume is not held up

        m_shares.End(m_out.front(), m_now);
        EXPECT_FALSE(m_shares.IsLate(L"n:", m_now));
        EXPECT_EQ(BeginAll(L"N:"), 3);
    }
}

// A share that stops answering while its work is out holds what was out then, and the one piece that found it dead:
// neither an answer of the work that was out nor urgent work lets it begin more.
TEST_F(VolumeSharing, AVolumeThatStopsAnsweringHoldsWhatWasOutThen)
{
    for (const std::size_t reading : {1, 2, 3})
    {
        SCOPED_TRACE(reading);
        Reset();
        for (std::size_t piece = 0; piece < reading; ++piece) // past its question to the volume, reading its file
        {
            m_out.push_back(m_shares.Begin(L"N:", m_now));
            m_shares.VolumeAnswered(m_out.back(), m_now);
        }
        m_now += 1ms; // the volume dies
        EXPECT_EQ(BeginAllOfADeadVolume(L"N:", true), 1);
        m_now += kLate;
        EXPECT_TRUE(m_shares.IsLate(L"N:", m_now));
        m_shares.End(m_out.front(), m_now); // the file that was read before answers
        EXPECT_EQ(BeginAllOfADeadVolume(L"N:", true), 0);
        m_now += 1h;
        EXPECT_EQ(BeginAllOfADeadVolume(L"N:", true), 0);
        EXPECT_EQ(m_shares.Running(), reading);
    }
}

// Files of a folder that answer late, of a volume that is there, leave it a thread beside them, one at a time until
// the folder holds a volume's share, and one more for urgent work, while another folder begins beside them; the first
// of those that answers shows them slow files, and the volume takes its threads again.
TEST_F(VolumeSharing, StuckFilesOfAVolumeThatIsThereLeaveItAThreadBesideThem)
{
    const std::wstring cloud = L"Z:\\Cloud\\Late.mp3";
    for (const std::size_t hanging : {1, 2, 3}) // before the file that answers
    {
        SCOPED_TRACE(hanging);
        Reset();
        m_out.push_back(m_shares.Begin(cloud, m_now)); // it tries the volume, which answers
        m_shares.VolumeAnswered(m_out.back(), m_now);
        while (m_out.size() < hanging)
        {
            m_now += kLate;
            ASSERT_TRUE(m_shares.IsLate(cloud, m_now));
            ASSERT_TRUE(m_shares.MayBegin(cloud, false, m_now)); // one at a time
            m_out.push_back(m_shares.Begin(cloud, m_now));
            m_shares.VolumeAnswered(m_out.back(), m_now);
            EXPECT_FALSE(m_shares.MayBegin(cloud, false, m_now));
        }
        m_now += kLate;
        EXPECT_EQ(m_shares.MayBegin(cloud, false, m_now), hanging < kOfAVolume);
        EXPECT_TRUE(m_shares.MayBegin(cloud, true, m_now)); // what the user plays goes ahead of them all
        EXPECT_FALSE(m_shares.IsLate(L"Z:\\Songs\\Song.mp3", m_now));
        EXPECT_TRUE(m_shares.MayBegin(L"Z:\\Songs\\Song.mp3", false, m_now));
        if (hanging < kOfAVolume)
        {
            // Fresh work of another folder holds the volume's other folders, though not the stuck one's next try.
            EXPECT_EQ(BeginAll(L"Z:\\Songs\\Song.mp3"), static_cast<int>(kOfAVolume));
            EXPECT_FALSE(m_shares.MayBegin(L"Z:\\More\\Song.mp3", false, m_now));
            EXPECT_FALSE(m_shares.HoldsItsVolume(L"Z:\\More\\Song.mp3", false, m_now));
            EXPECT_TRUE(m_shares.MayBegin(cloud, false, m_now));
            for (const std::uint64_t song : std::span{m_out}.last(kOfAVolume))
                m_shares.End(song, m_now);
            m_out.resize(m_out.size() - kOfAVolume);
        }

        // The file beside them answers: they are slow files, and the volume is not late.
        Answer(cloud, hanging >= kOfAVolume);
        EXPECT_FALSE(m_shares.IsLate(cloud, m_now));
        EXPECT_EQ(BeginAll(cloud), static_cast<int>(kOfAVolume));
    }
}

// Volumes with late work, whether their files hang or answer late, take no more than the held threads less one
// volume's share between them: a volume that answers at once gets its threads beside any number of them.
TEST_F(VolumeSharing, LateVolumesTogetherLeaveAVolumesShareToTheOthers)
{
    const std::size_t cap = 12 - kOfAVolume;
    struct Case
    {
        const char* name;
        std::vector<std::wstring> volumes;
        VolumeShares::Clock::duration answersAfter; // each piece of work of them
    };
    for (const Case& test : {Case{"two volumes whose files hang", {L"D:", L"E:"}, 24h},
                             Case{"three volumes whose files hang", {L"D:", L"E:", L"F:"}, 24h},
                             Case{"a volume whose files answer after 10 s", {L"Z:"}, 10s},
                             Case{"two volumes of files that answer after 2 s", {L"Y:", L"Z:"}, 2s}})
    {
        SCOPED_TRACE(test.name);
        Reset();
        Answer(L"C:"); // the local drive, read before
        std::vector<std::pair<std::uint64_t, VolumeShares::Clock::time_point>> out;
        for (int step = 0; step < 200; ++step)
        {
            m_now += kLate;
            std::erase_if(out, [&](const auto& work) {
                if (m_now - work.second < test.answersAfter)
                    return false;
                m_shares.End(work.first, m_now);
                return true;
            });
            for (const std::wstring& volume : test.volumes)
            {
                const std::wstring file = volume + L"\\Folder " + std::to_wstring(step % 3) + L"\\Song.mp3";
                for (; m_shares.MayBegin(file, false, m_now);)
                {
                    out.emplace_back(m_shares.Begin(file, m_now), m_now);
                    m_shares.VolumeAnswered(out.back().first, m_now);
                }
            }
            ASSERT_LE(m_shares.Running(), cap) << step;
        }
        EXPECT_GT(m_shares.Running(), kOfAVolume); // late files do get threads beside one another
        m_out.clear();
        EXPECT_EQ(BeginAll(L"C:"), 3);
        EXPECT_EQ(BeginAll(L"C:", true), 1);
    }
}

// Volumes that have never answered may be dead: however many of them are asked at once or one after another, they
// take no more than the held threads less one volume's share, and urgent work no more than all the threads less one
// volume's share. A volume that has answered before reads at once beside them, and so does one that they did not
// reach, for urgent work.
TEST_F(VolumeSharing, VolumesThatHaveNeverAnsweredTakeNoMoreThanTheLateVolumesCap)
{
    const std::wstring_view drives = L"DEFGHIJKLMNOPQRS"; // sixteen
    for (const auto pause : {VolumeShares::Clock::duration{}, VolumeShares::Clock::duration{kLate}})
    {
        SCOPED_TRACE(pause == kLate ? "one after another" : "all at once");
        Reset();
        Answer(L"C:");
        m_now += 1h;
        for (const wchar_t drive : drives)
        {
            BeginAllOfADeadVolume(std::wstring{drive, L':'} + L"\\Music\\Song.mp3");
            m_now += pause;
        }
        EXPECT_EQ(m_shares.Running(), 12 - kOfAVolume);
        EXPECT_EQ(BeginAll(L"C:\\Music\\Song.mp3"), 3); // the local drive, known to answer
        m_shares.End(m_out.back(), m_now);
        m_shares.End(m_out.rbegin()[1], m_now);
        m_shares.End(m_out.rbegin()[2], m_now);
        EXPECT_FALSE(m_shares.MayBegin(L"T:\\Song.mp3", false, m_now)); // a drive not asked yet waits

        for (const wchar_t drive : drives)
            BeginAllOfADeadVolume(std::wstring{drive, L':'} + L"\\Music\\Song.mp3", true);
        EXPECT_EQ(m_shares.Running(), 16 - kOfAVolume);
        EXPECT_EQ(BeginAll(L"C:\\Music\\Song.mp3", true), 3);
        EXPECT_EQ(m_shares.Running(), 16u);
    }
}

// However many volumes hang, the last threads are kept for what the user looks at or plays.
TEST_F(VolumeSharing, UrgentWorkKeepsThreadsOfItsOwnAndGoesAheadOfItsVolumesBacklog)
{
    const std::wstring_view drives = L"DEFGHIJKLMNOP";
    for (const wchar_t drive : drives) // they answered once, and have died since
        Answer(std::wstring{drive, L':'});
    for (const wchar_t drive : drives)
        BeginAllOfADeadVolume(std::wstring{drive, L':'});
    EXPECT_EQ(m_shares.Running(), 12u);
    EXPECT_FALSE(m_shares.MayBegin(L"C:", false, m_now));
    EXPECT_TRUE(m_shares.AllSlow(m_now + kLate));
    EXPECT_EQ(BeginAllOfADeadVolume(L"C:", true), 1); // a volume that has not answered yet
    m_shares.End(m_out.back(), m_now);
    m_out.pop_back();
    EXPECT_EQ(BeginAll(L"C:", true), 4); // it has answered, and takes up to the last thread
    EXPECT_EQ(BeginAll(L"", true), 0) << m_shares.Running();
    EXPECT_EQ(m_shares.Running(), 16u);
}

// Files of one folder hang while the volume's root and its other folders answer, as a cloud folder whose files are
// being fetched: however many of them are asked about, the folder tries one at a time until it holds a volume's
// share, and each file of another folder of the volume begins at once beside them. Folders whose files all hang hold
// no more than `stuck` together, well below the late volumes' cap, so that a volume not asked yet begins beside them.
TEST_F(VolumeSharing, FilesThatHangInAFolderLeaveTheOtherFoldersOfTheVolumeTheirThreads)
{
    struct Case
    {
        const char* name;
        int folders;      // whose files hang, twelve in all
        std::size_t held; // by them in the end
    };
    for (const Case& test : {Case{"one folder", 1, kOfAVolume}, Case{"two folders", 2, kStuck},
                             Case{"twelve folders of one file", 12, kStuck}})
    {
        SCOPED_TRACE(test.name);
        Reset();
        for (int file = 0; file < 12; ++file)
        {
            const std::wstring slow =
                L"Z:\\Cloud " + std::to_wstring(file % test.folders) + L"\\Late " + std::to_wstring(file) + L".mp3";
            if (m_shares.MayBegin(slow, false, m_now)) // the volume answers, the file does not
                m_shares.VolumeAnswered(m_shares.Begin(slow, m_now), m_now);
            m_now += kLate;
        }
        EXPECT_TRUE(m_shares.IsLate(L"Z:\\Cloud 0\\Late 0.mp3", m_now));
        EXPECT_EQ(m_shares.Running(), test.held);
        if (test.held < kStuck)
        {
            EXPECT_FALSE(m_shares.IsLate(L"Z:\\Songs\\Song.mp3", m_now));
            for (int file = 0; file < 10; ++file) // each answers at once
                Answer(L"Z:\\Songs\\Song " + std::to_wstring(file) + L".mp3");
        }
        else // the volume holds all it may: its other folders are not waited for, and what the user plays goes beside
        {
            EXPECT_FALSE(m_shares.MayBegin(L"Z:\\Songs\\Song.mp3", false, m_now));
            EXPECT_TRUE(m_shares.IsLate(L"Z:\\Songs\\Song.mp3", m_now));
            EXPECT_TRUE(m_shares.HoldsItsVolume(L"Z:\\Songs\\Song.mp3", false, m_now)); // no folder of it begins
            Answer(L"Z:\\Songs\\Song.mp3", true);
        }
        EXPECT_EQ(m_shares.Running(), test.held);
        EXPECT_EQ(BeginAll(L"Y:\\Music\\Song.mp3"), static_cast<int>(kOfAVolume)); // never asked before
    }
}

// Whatever work of the process has heard from a volume makes it known to all: a local drive whose settings were read
// by other threads reads at once after nine dead drives that fill the late volumes' cap, while a drive that nothing
// has heard from waits, and is not waited for.
TEST_F(VolumeSharing, AnUnknownLocalDriveAfterNineDeadOnesReadsOnceAnotherPoolHasHeardFromIt)
{
    VolumeShares others{kLimits, *m_known}; // as the calls that read the settings
    others.End(others.Begin(L"C:\\Settings\\Ovra.ini", m_now), m_now);
    for (const wchar_t drive : std::wstring_view{L"DEFGHIJKL"})
        BeginAllOfADeadVolume(std::wstring{drive, L':'} + L"\\Music\\Song.mp3");
    EXPECT_EQ(m_shares.Running(), 12 - kOfAVolume);
    m_now += kLate;
    EXPECT_FALSE(m_shares.MayBegin(L"T:\\Song.mp3", false, m_now));
    EXPECT_TRUE(m_shares.IsLate(L"T:\\Song.mp3", m_now));
    EXPECT_FALSE(m_shares.IsLate(L"C:\\Music\\Song.mp3", m_now));
    EXPECT_EQ(BeginAll(L"C:\\Music\\Song.mp3"), 3);
}

} // namespace
} // namespace ovra::test
