/*
 * Plays streams from a small Python server on this machine and checks what the player reports
 * about them. The path of the address chooses what the server does: send a file, refuse, hang, or
 * act as a station that changes its title and may break off. Connecting goes on in the background,
 * so the tests wait for the player's state, the recorded pitch or the server's printed requests
 * before they go on.
 */
#include "PlayerFixture.h"

#include "Support/LoopbackServer.h"

namespace ovra::test {
namespace {

// Serves one MP3 file: as it is, as a station that can break off, or not at all. It prints its port, then each request.
constexpr char kServer[] = R"(
import socketserver, struct, socket, sys, time
sound = open(sys.argv[1], 'rb').read()
class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        path = self.rfile.readline().split()[1].decode()
        while self.rfile.readline().strip(): pass
        print(path, flush=True)
        if path == '/hang': time.sleep(600)
        elif path == '/file': self.wfile.write(b'HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n' % len(sound) + sound)
        elif path == '/missing': self.wfile.write(b'HTTP/1.0 404 Not Found\r\n\r\n')
        else: self.station(path == '/breaking')
    def station(self, breaking):
        self.wfile.write(b'ICY 200 OK\r\nicy-name: Radio One\r\nicy-br: 128\r\nicy-metaint: 4000\r\n\r\n')
        for block in range(10 if breaking else 100000):
            title = '' if block < 4 else 'Band - Песня' if block < 12 else 'Second'
            meta = ("StreamTitle='%s';" % title).encode().ljust(48, b'\0')
            start = block * 4000 % len(sound)
            self.wfile.write((sound + sound)[start:start + 4000] + b'\3' + meta)
            time.sleep(0.06)
        self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
server = socketserver.ThreadingTCPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

class NetStream : public PlayerFixture
{
protected:
    void SetUp() override
    {
        const auto sound = m_folder / "sound.mp3";
        // Without a Xing header and an ID3v2 tag the file is sound from its first byte, so the
        // station can send it round and round. Two seconds at 128 kbit/s are about 32000 bytes, or
        // eight blocks of 4000; a block holds a quarter of a second and goes out every 0.06
        // seconds, faster than it is played.
        Ffmpeg({"-f", "lavfi", "-i", "sine=600:d=2", "-b:a", "128k", "-write_xing", 0, "-id3v2_version", 0, sound});
        m_server.emplace(Command{"python3", "-c", kServer, sound});
    }

    std::wstring Address(const wchar_t* path) const { return m_server->Address(path); }

    std::optional<LoopbackServer> m_server;
};

TEST(StreamTagBlocks, FillTheTrackAndTheStation)
{
    StreamTags tags;
    // A block is a row of zero-terminated strings that an empty one ends; the literal's own zero
    // is that end. The name is cut at the semicolon, and the key with a capital letter does not
    // fill the genre.
    EXPECT_TRUE(ParseStreamTags(tags, "icy-name:Rock;Pop\0Icy-genre:x\0icy-br: 96\0icy-url:http://a/?b=c\0"));
    EXPECT_EQ(tags.server.name, L"Rock");
    EXPECT_EQ(tags.track.genre, L"");
    EXPECT_EQ(tags.bitrateText, L"96");

    constexpr char kMeta[] = "StreamTitle='It's a Caf\xE9';StreamUrl='http://other/';\0";
    EXPECT_TRUE(ParseStreamTags(tags, kMeta));
    // The same block again changes nothing, and the result says so.
    EXPECT_FALSE(ParseStreamTags(tags, kMeta));
    // The apostrophe inside the title does not end it, and a byte that is not valid UTF-8 is still
    // read as a letter.
    EXPECT_EQ(tags.track.title, L"It's a Café");
    EXPECT_EQ(tags.server.url, L"http://a/?b=c");

    // In this form a quote is part of the value, and the two bytes of the artist are read as
    // UTF-8.
    EXPECT_TRUE(ParseStreamTags(tags, "title='\0artist=\xD0\xAF\0=\0"));
    EXPECT_EQ(tags.track.title, L"'");
    EXPECT_EQ(tags.track.artist, L"Я");

    // The name header marks a station in capitals too, while the bit rate alone does not.
    EXPECT_TRUE(IsIcyResponse("HTTP/1.0 200 OK\0ICY-Name: x\0"));
    EXPECT_FALSE(IsIcyResponse("HTTP/1.0 200 OK\0icy-br: 96\0"));
}

TEST_F(NetStream, AStationIsHeardAndEachChangeOfItsTitleIsAnnounced)
{
    const std::wstring address = Address(L"/station");
    std::vector<std::wstring> titles;
    m_afterHeartbeat = [&] {
        if (m_player.HasInfoChanged())
            titles.push_back(Title(address));
        // Cleared at each heartbeat, so that the next change is noticed as a new one.
        m_player.ClearInfoChanged();
    };
    const Recorder recorder;
    Play(address);
    EXPECT_TRUE(Title(address).starts_with(L"[Connecting...] "));
    ASSERT_TRUE(recorder.WaitForPitch(600));
    EXPECT_TRUE(m_player.IsIcyStream());
    EXPECT_EQ(m_player.GetBitrate(), 128000);
    EXPECT_EQ(m_player.GetLength(address.c_str()), 0u);
    ASSERT_TRUE(WaitUntil([&] { return !titles.empty() && titles.back() == L"Second"; }));

    const auto placeOf = [&](std::wstring_view start) {
        return std::ranges::find_if(titles, [&](const std::wstring& title) { return title.starts_with(start); });
    };
    // A title that never came has its place at the end of the list, so it fails the comparison in
    // which it stands on the left. The last one, Second, has been waited for above.
    EXPECT_LT(placeOf(L"[Buffering: "), placeOf(L"Radio One"));
    EXPECT_LT(placeOf(L"Radio One"), placeOf(L"Band - Песня"));
    EXPECT_LT(placeOf(L"Band - Песня"), placeOf(L"Second"));
}

TEST_F(NetStream, AFileOnAServerPlaysToItsEndAlsoAfterAHandOver)
{
    const std::wstring address = Address(L"/file");
    m_afterHeartbeat = [&] {
        if (m_player.TakePrefetchRequest())
            m_player.QueueNext(address, {});
    };
    const Recorder recorder;
    Play(MakeTone(440, 3.2));
    ASSERT_TRUE(WaitUntil([&] { return m_player.TakeTrackAdvanced(); }));
    ASSERT_TRUE(WaitUntil([&] { return m_player.HasEnded(); }));
    EXPECT_TRUE(m_player.IsHttpStream());
    EXPECT_FALSE(m_player.HasError());
    EXPECT_EQ(m_player.GetBufferingPercent(), 100);
    EXPECT_EQ(Title(address), address);
}

TEST_F(NetStream, ARefusedOrBrokenStreamIsAnError)
{
    for (const wchar_t* path : {L"/missing", L"/breaking"})
    {
        Play(Address(path));
        ASSERT_TRUE(WaitUntil([&] { return m_player.HasError(); }));
        // The title keeps its error mark after the error is cleared and the player stopped.
        m_player.ClearError();
        m_player.Stop();
        EXPECT_TRUE(Title(Address(path)).starts_with(L"[Error] "));
    }
}

TEST_F(NetStream, AHungServerHoldsUpNeitherTheNextTrackNorTheExit)
{
    const std::wstring tone = MakeTone(440, 60);
    const Recorder recorder;
    Play(Address(L"/hang"));
    // The server prints a request once it has read it, so from here on the player is waiting for
    // an answer that does not come.
    ASSERT_TRUE(m_server->Says("/hang"));

    const auto start = std::chrono::steady_clock::now();
    m_player.Stop();
    Play(tone);
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_FALSE(m_player.HasError());

    m_player.QueueNext(Address(L"/hang"), {});
    // What the server has printed adds up, so the second request shows as a second line. The
    // shutdown then meets a queued stream that is still connecting.
    ASSERT_TRUE(m_server->Says("/hang\n/hang"));
    m_player.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s); // well inside the audio library's own time-out
}

} // namespace
} // namespace ovra::test
