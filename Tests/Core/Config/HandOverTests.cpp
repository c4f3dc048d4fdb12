/*
 * Gives batches of command line arguments to HandOver and compares a written log of what came out:
 * messages caught by the fake host, and the call for uninstalling. The clock is a plain number
 * that the fixture moves on, so the period in which a further batch adds to the playlist can be
 * tested to the millisecond.
 */
#include "Config/HandOver.h"

#include "Base/Path.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Support/TempFolder.h"
#include "Support/Wait.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

class HandOverBatch : public testing::Test
{
protected:
    HandOverBatch()
    {
        m_host.Answer(msg::kGetFileExtensions, &m_formats);
        Note(msg::DragDrop::kFile, L"open ");
        Note(msg::DragDrop::kFileEnqueue, L"add ");
        Note(msg::OpenInterface::kAction, L"skin ");
    }

    void Note(Identifier action, std::wstring verb)
    {
        m_host.On(action, [=, this](const ComponentMessage& message) {
            // The temporary folder is cut off, so that the expected texts hold bare names. A
            // message to the core is logged as "core", whatever its action.
            std::wstring file = message.FindParameter(msg::DragDrop::kFileName)->ToString();
            ReplaceAll(file, AsFolder(m_folder.Path().native()), L"");
            m_log += (message.destination == destination::kCore ? L"core " : verb) + file + L"; ";
        });
    }

    std::wstring Handle(const Arguments& batch, unsigned afterMs = 5000)
    {
        // The usual 5000 ms lie beyond the period for adding, so each batch counts as a new one
        // unless a test passes less.
        m_handOver.Handle(batch, m_now += afterMs);
        return std::exchange(m_log, {});
    }

    std::wstring File(const char* name) const { return m_folder.Write(name, ""); }

    const FormatList m_formats{{L"*.wav", L"Wave"}, {L"*.mp2;*.mp3", L"MPEG"}};
    TempFolder m_folder;
    FakeHost m_host;
    std::wstring m_log;
    std::uint64_t m_now = 0;
    // Declared last, and so destroyed first, because it uses the host and its callback writes to
    // the log.
    HandOver m_handOver{m_host, [this] { m_log += L"uninstall; "; }};
};

// By the name alone, since the disk may be asleep: whether the file is there makes no difference, and what may be a
// folder is left to the playlist to find out.
TEST_F(HandOverBatch, PassesOnWhatThePlaylistCanUse)
{
    // The drive with a quote is what Windows makes of a quoted "x:\", where the backslash escapes
    // the closing quote. Both forms of a drive get their backslash back.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {File("a.MP3"), L"open a.MP3; "},
        {m_folder / "missing.mp3", L"open missing.mp3; "},
        {File("a.m3u8"), L"open a.m3u8; "},
        {File("a.txt"), L"open a.txt; "},
        {m_folder / "missing.txt", L"open missing.txt; "},
        {File("a.mp"), L"open a.mp; "},
        {File("plain"), L"open plain; "},
        {m_folder / "album", L"open album; "},
        {m_folder / "Vol. 2", L"open Vol. 2; "},
        {m_folder / "Live.2003", L"open Live.2003; "},
        {m_folder / "Live.At.Wembley", L"open Live.At.Wembley; "},
        {L"http://radio.example/live.txt", L"open http://radio.example/live.txt; "},
        {L"X:", L"open X:\\; "},
        {L"x:\"", L"open x:\\; "},
        {L"X:\\a", L"open X:\\a; "},
        {L"/multiinstance", L""},
    };
    for (const auto& [argument, expected] : cases)
        EXPECT_EQ(Handle({argument}), expected);
}

TEST_F(HandOverBatch, ReplacesThePlaylistOnceAndThenAdds)
{
    // The first batch comes at time 0 and still opens. After it, 1000 ms is within the period and
    // 1001 is not.
    EXPECT_EQ(Handle({L"a", L"b"}, 0), L"open a; add b; ");
    EXPECT_EQ(Handle({L"c"}, 1000), L"add c; ");
    EXPECT_EQ(Handle({L"d"}, 1001), L"open d; ");
    EXPECT_EQ(Handle({L"/ENQUEUE", L"e"}), L"add e; ");
    EXPECT_EQ(Handle({L"f", L"/enqueue"}), L"open f; ");
    // An empty batch also starts the period: g comes 10 ms after it, but 5010 ms after f, and is
    // added. The switch behind f had no effect on f.
    Handle({});
    EXPECT_EQ(Handle({L"g"}, 10), L"add g; ");
}

// A package is read on a worker first, and handed on once that has answered, whatever it found.
TEST_F(HandOverBatch, EndsAtASkinAPackageOrTheUninstallWord)
{
    const auto handOver = [&](const Arguments& batch) {
        std::wstring log = Handle(batch);
        // The worker's answer is logged when TakeReadPackages is called, so it has to be asked for
        // again until something is there.
        EXPECT_TRUE(WaitUntil([&] {
            m_handOver.TakeReadPackages();
            log += std::exchange(m_log, {});
            return !log.empty();
        }));
        return log;
    };
    EXPECT_EQ(handOver({L"skin.OSK", L"b"}), L"skin skin.OSK?; ");
    EXPECT_EQ(handOver({L"new.opf", L"b"}), L"core new.opf; ");
    EXPECT_EQ(Handle({L"a", L"Uninstall", L"b"}), L"open a; uninstall; ");
}

} // namespace
} // namespace ovra::test
