/*
 * Has the real program play generated tones and judges it by the recorded sound, the caption of
 * its window and the messages it sends out. Settings that a test needs are saved before the
 * program starts, and files are then handed to the running program. Different pitches tell the
 * tracks apart, and the level at a pitch tells how loud one of them is in a mix. For internet
 * streams a small Python server on this machine plays the station, and the paths it prints show
 * which requests have reached it.
 */
#include "BareProgram.h"

#include "Support/LoopbackServer.h"
#include "Support/MessageBoxes.h"
#include "Support/Wait.h"

namespace ovra::test {
namespace {

// A station that plays one file over and over under a title; "/hang" is never answered. It prints its port, then paths.
constexpr char kStation[] = R"(
import http.server, sys, time
sound = open(sys.argv[1], 'rb').read()
class Station(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print(self.path, flush=True)
        if self.path == '/hang': time.sleep(600)
        self.wfile.write(b'ICY 200 OK\r\nicy-name: Radio\r\nicy-metaint: 4000\r\n\r\n')
        for start in range(0, 10**9, 4000):
            self.wfile.write((sound * 2)[start % len(sound):][:4000] + b'\2' + b"StreamTitle='On Air';".ljust(32, b'\0'))
            time.sleep(0.1)
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Station)
print(server.server_port, flush=True)
server.serve_forever()
)";

// The station starts only in the tests that open it, and it lives until the test's fixture is
// destroyed.
class Playback : public BareProgram
{
protected:
    // At 128 kbit/s the two seconds take about 32,000 bytes, so the loop comes round after about 8
    // blocks of 4000. With a block every 0.1 s the station sends about 40,000 bytes a second where
    // playing needs 16,000. The byte 2 before the title counts units of 16, which is why the title
    // is padded to 32 bytes.
    std::wstring OpenStation()
    {
        Ffmpeg({"-f", "lavfi", "-i", "sine=600:d=2", "-b:a", "128k", "-f", "mp2", m_folder / "loop"});
        return m_station.emplace(Command{"python3", "-c", kStation, m_folder / "loop"}).Address();
    }

    std::optional<LoopbackServer> m_station;
};

// A busy machine makes the device drop out now and then; that is no part of what the player mixed.
Sound WithoutDropOuts(const Sound& sound)
{
    Sound left = sound.Channel(0);
    // Only samples of exactly zero are taken out and the rest close up, so the silence before the
    // first sound goes too. Times in the result therefore count from the beginning of the music,
    // not of the recording.
    std::erase(left.samples, 0.0f);
    return left;
}

TEST_F(Playback, AutoplayIsHeardAtTheStoredVolumeUnderItsTitle)
{
    m_app.SaveSettings({{kCoreSettings + L"LastFile", MakeSong("Song", 440)},
                        {kCoreSettings + L"Core.Autoplay", L"true"},
                        {kCoreSettings + L"Volume", L"0.40"}});
    // Recording begins before the start, so that the very first sound is caught as well.
    const Recorder recorder;
    ASSERT_TRUE(m_app.Start());
    ASSERT_TRUE(recorder.WaitForPitch(440));
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return std::abs(sound.LevelAt(440) - 0.5 * 0.4) < 0.01; }));
    // The tone has an amplitude of 0.5, which the stored volume brings to 0.20. The peak of the
    // whole recording must stay near that, so even a short burst at full volume before the setting
    // takes hold would fail.
    EXPECT_LT(recorder.Recorded().Peak(), 0.22);
    EXPECT_TRUE(CaptionBecomes(L"Band - Song"));
}

TEST_F(Playback, TheWelcomeTrackIsReadyAtTheFirstStart)
{
    ASSERT_TRUE(m_app.Start());
    EXPECT_TRUE(CaptionBecomes(L"[stopped] Ovra - Welcome"));
    const Recorder recorder;
    m_remote.Send(msg::kPlay);
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return sound.Level() > 0.05; }));
    EXPECT_EQ(m_remote.LastFileOf(msg::Notify::kNowPlaying), m_app.ProgramFolder() / "Ovra.mp3");
}

TEST_F(Playback, TheQueuedTrackStartsAsTheOldOneFadesForTheStoredTime)
{
    // The first track lasts 7 seconds and the fade 2, so the second should come in at about 5.
    const std::wstring first = MakeSong("First", 400, 7);
    const std::wstring second = MakeSong("Second", 1000);
    m_app.SaveSettings({{kCoreSettings + L"Core.CrossfadeTime", L"2000"}});
    ASSERT_TRUE(m_app.Start());

    const Recorder recorder;
    Play(first);
    // The order matters: the program first asks for the next track, and only then is one named to
    // it.
    ASSERT_TRUE(IsBroadcast(msg::kRequestPrecache));
    m_remote.Tell(msg::kPrecacheFile, second);
    ASSERT_TRUE(IsBroadcast(msg::Notify::kNowPlayingPrecached));
    EXPECT_EQ(m_remote.LastFileOf(msg::Notify::kNowPlayingPrecached), second);
    EXPECT_EQ(m_remote.Ask(msg::kGetLoadedFileName).View(), second);
    EXPECT_TRUE(CaptionBecomes(L"Band - Second"));

    // The recording must reach well past the fade before it is cut up, as levels are measured up
    // to 2.5 seconds after the hand-over.
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) > 4000; }));
    const Sound heard = WithoutDropOuts(recorder.Recorded());
    const auto levelAround = [&](double time, double pitch) {
        return heard.Slice(time - 0.15, time + 0.15).LevelAt(pitch);
    };
    double handOver = 1;
    // Moves on in steps of 0.05 s until the new tone reaches half its full level of 0.5. If it
    // never does, the search stops at the end of the recording.
    while (handOver < heard.Seconds() && levelAround(handOver, 1000) < 0.25)
        handOver += 0.05;
    EXPECT_NEAR(handOver, 5.0, 0.5);

    // The new track is at its full level while the old one still sounds, so there is no silence between them.
    EXPECT_NEAR(levelAround(handOver - 0.7, 400), 0.5, 0.05);
    // One second into a fade of two, the old tone should be at about half its level, and half a
    // second after the fade it should be gone.
    EXPECT_NEAR(levelAround(handOver + 1.0, 400), 0.25, 0.12);
    EXPECT_NEAR(levelAround(handOver + 1.0, 1000), 0.5, 0.05);
    EXPECT_LT(levelAround(handOver + 2.5, 400), 0.02);
}

TEST_F(Playback, AStationsTitleReachesTheCaption)
{
    const std::wstring address = OpenStation() + L"/live";
    ASSERT_TRUE(m_app.Start());
    const Recorder recorder;
    Play(address);
    EXPECT_TRUE(recorder.WaitForPitch(600));
    EXPECT_TRUE(CaptionBecomes(L" - On Air"));
    EXPECT_EQ(m_remote.Ask(msg::kGetTrack).View(), L"Ovra\nOn Air");
    EXPECT_EQ(m_remote.LastFileOf(msg::Notify::kTagsChanged), address);
    EXPECT_TRUE(m_remote.Ask(msg::kGetIcyStream));
}

// The audio library would give up on the server by itself only after 20 seconds.
TEST_F(Playback, AServerThatNeverAnswersHoldsUpNeitherALocalFileNorTheExit)
{
    const std::wstring address = OpenStation() + L"/hang";
    const std::wstring song = MakeSong("Song", 440);
    ASSERT_TRUE(m_app.Start());
    Play(address);
    // Waits until the request has arrived, so that the program is truly waiting for an answer when
    // the next file is played.
    ASSERT_TRUE(m_station->Says("/hang"));

    const Recorder recorder;
    Play(song);
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return sound.LevelAt(440) > 0.4; }, 12s));

    Play(address);
    // The station's output adds up, so a second line is the sign of the second request.
    ASSERT_TRUE(m_station->Says("/hang\n/hang"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_app.Quit());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 12s);
}

TEST_F(Playback, AnErrorThatNoPluginDealsWithIsShown)
{
    const std::wstring broken = m_folder.Write("broken.mp3", "This is no music.");
    ASSERT_TRUE(m_app.Start());
    const ExpectedMessageBox error{L"Error playing:"};
    Play(broken);
    EXPECT_EQ(error.Text(), L"Error playing:\n" + broken);
    EXPECT_EQ(m_remote.LastFileOf(msg::Notify::kErrorPlaying), broken);
    EXPECT_TRUE(CaptionBecomes(L"[stopped]  - broken"));
}

// The box is raised after the heartbeat, whose timer its own loop lets in again: a second error while it is up is
// shown once the first is closed, not on top of it.
TEST_F(Playback, AnErrorWhileTheBoxOfAnotherIsUpIsShownOnceItIsClosed)
{
    const std::wstring first = m_folder.Write("first.mp3", "This is no music.");
    const std::wstring second = m_folder.Write("second.mp3", "Nor is this.");
    ASSERT_TRUE(m_app.Start());
    // Each search goes on from the box found last and ends when there is no further one. Hidden
    // windows are not counted.
    const auto errorBoxes = [] {
        int count = 0;
        for (HWND box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", L"Error"));)
            count += IsWindowVisible(box) ? 1 : 0;
        return count;
    };
    const ExpectedMessageBox firstBox{L"Error playing:\n" + first};
    const ExpectedMessageBox secondBox{L"Error playing:\n" + second};
    {
        // While this object lives the boxes stay unanswered; at the end of the block the first one
        // may be closed, which lets the second come.
        const auto unanswered = MessageBoxWatchdog::Pause();
        Play(first);
        ASSERT_TRUE(WaitUntil([&] { return errorBoxes() == 1; }));
        Play(second);
        // The second error must have been announced before the boxes are counted, or a count of
        // one would prove nothing. The second of waiting after it gives a wrongly stacked box time
        // to appear.
        EXPECT_TRUE(WaitUntil([&] { return m_remote.LastFileOf(msg::Notify::kErrorPlaying) == second; }));
        PumpFor(1s);
        EXPECT_EQ(errorBoxes(), 1);
    }
    EXPECT_TRUE(firstBox.Wait());
    EXPECT_TRUE(secondBox.Wait());
}

} // namespace
} // namespace ovra::test
