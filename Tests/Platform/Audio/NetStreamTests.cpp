/*
 * Plays streams from real servers on this machine and checks buffering, titles, seeking,
 * redirects, certificates and errors. The fixture runs server.py over the test's folder: tests put
 * files there, and choose by the first part of the path how the server behaves. The folder also
 * carries signals, as the server leaves a file named request and waits for one named go. Downloads
 * go on in the background, so tests poll with WaitUntil instead of expecting a state at once.
 */
#include "AudioFixture.h"

#include "Audio/Media.h"
#include "Base/Bytes.h"
#include "Base/Handles.h"
#include "Support/LoopbackServer.h"
#include "Support/Recorder.h"

#include <wincrypt.h>

#include <future>
#include <list>

namespace ovra::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class NetStreamTest : public AudioTest
{
protected:
    // The base class has loaded the add-ons by now. With this setting an address may lead to a
    // playlist, which is then followed.
    NetStreamTest() { BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1); }

    // Starts server.py, and answers its port.
    std::string Serve(const Command& more = {})
    {
        Command command{"python3", SCRIPT_FOLDER "/server.py", m_folder.Path()};
        command.insert(command.end(), more.begin(), more.end());
        return std::to_string(m_servers.emplace_back(command).Port());
    }

    std::string Address(const std::string& path)
    {
        // The plain server starts with the first address asked for and serves the rest of the
        // test. A test that needs just its own servers calls Serve directly.
        if (m_port.empty())
            m_port = Serve();
        return "http://127.0.0.1:" + m_port + path;
    }

    static AudioHandle Open(const std::string& address, std::uint32_t flags = BASS_STREAM_DECODE,
                            HANDLE cancel = nullptr)
    {
        return BASS_StreamCreateURL(address.c_str(), flags, nullptr, nullptr, cancel);
    }

    // 128 kbit/s, and nothing but MPEG frames.
    void MakeMp3(const std::string& name, int seconds)
    {
        // At 128 kbit/s a second takes 16000 bytes, so tests can reckon between bytes and seconds.
        // The file stays in m_folder, where the server finds it.
        Encode(name, "0.5*sin(2*PI*440*t):d=" + std::to_string(seconds),
               {"-b:a", "128k", "-id3v2_version", 0, "-write_xing", 0});
    }

    // A list keeps references to its elements valid while more are added. Both lists belong to the
    // derived class, so they are destroyed before the folder in the base class.
    std::list<LoopbackServer> m_servers;
    std::list<BackgroundTool> m_tools;

private:
    std::string m_port;
};

std::int64_t PercentBuffered(AudioHandle channel)
{
    // Multiplies before dividing, since the division is between integers. The channel has to
    // report an end other than 0.
    return 100 * BASS_StreamGetFilePosition(channel, BASS_FILEPOS_BUFFER) /
           BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END);
}

TEST_F(NetStreamTest, ABroadcastBuffersThenPlaysWithItsTitlesInTime)
{
    MakeMp3("a.mp3", 60);
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));
    ASSERT_TRUE(BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Tester/1.0"));
    // A line break would let the value add a header of its own. The refused value must not replace
    // the earlier one, which the request is checked for below.
    EXPECT_FALSE(BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Tester\r\nX: y"));

    // The probe and the headers are declared before the channel, so the channel is freed first and
    // no callback can reach them after their end.
    SyncProbe meta;
    std::vector<std::string> headers;
    const auto note = [](const void* list, std::uint32_t, void* user) {
        *static_cast<std::vector<std::string>*>(user) = StringsOf(static_cast<const char*>(list));
    };
    const ScopedChannel channel{
        BASS_StreamCreateURL(Address("/radio/a.mp3").c_str(), BASS_STREAM_STATUS, note, &headers, nullptr)};
    EXPECT_THAT(ReadBytes(m_folder / "request"), HasSubstr("User-Agent: Tester/1.0"));
    EXPECT_THAT(headers, ElementsAre("ICY 200 OK", "icy-name:Test FM", "icy-br:128", "icy-metaint:4000"));
    EXPECT_EQ(TagsOf(channel, BASS_TAG_ICY), headers);
    // A broadcast has no length and cannot be sought in, not even to its start.
    EXPECT_EQ(BASS_ChannelGetLength(channel), -1);
    EXPECT_FALSE(SeekTo(channel, 0));

    BASS_ChannelPause(channel);
    ASSERT_TRUE(WaitUntil([&] { return PercentBuffered(channel) == 100; }));
    // A full buffer has to stop the download: 100000 bytes are about 6 s of the 60 s on offer.
    EXPECT_LT(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_DOWNLOAD), 100000) << "the download waits";

    // Set before playing starts, so that the first title is counted as well.
    meta.Watch(channel, BASS_SYNC_META);
    ASSERT_TRUE(BASS_ChannelPlay(channel, true));
    const auto titleIs = [&](const char* text) {
        return TagsOf(channel, BASS_TAG_META) == std::vector<std::string>{text};
    };
    ASSERT_TRUE(WaitUntil([&] { return titleIs("StreamTitle='First';"); }));
    // The tag and the probe are changed separately, so both are awaited. The first title comes
    // near 0 s, and a position above 2 can only stem from the second.
    ASSERT_TRUE(WaitUntil([&] { return titleIs("StreamTitle='Second';") && meta.seconds > 2; }));
    // The title must change when its place in the sound is heard, not when it arrives, which is
    // earlier by the length of the buffer.
    EXPECT_GT(meta.seconds, 3.7) << "it was sent after 4 s of sound";
}

TEST_F(NetStreamTest, AStallResumesAndALostBroadcastEndsAsBroken)
{
    MakeMp3("a.mp3", 3);
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));
    const ScopedChannel channel{Open(Address("/stall/a.mp3"), 0)};
    ASSERT_TRUE(BASS_ChannelPlay(channel, false));
    ASSERT_TRUE(WaitForActivity(channel, BASS_ACTIVE_STALLED));
    // A stalled stream still has its connection. The same call returns -1 once the connection is
    // lost, as checked at the end.
    EXPECT_GT(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END), 0);

    const ScopedChannel other{Open(Address("/stall/a.mp3"), 0)};
    BASS_ChannelPlay(other, false);
    ASSERT_TRUE(WaitForActivity(other, BASS_ACTIVE_STALLED));
    EXPECT_TRUE(BASS_StreamFree(other)) << "without waiting for the server";

    // The server waits for this file before it goes on.
    m_folder.Write("go", "");
    ASSERT_TRUE(WaitForActivity(channel, BASS_ACTIVE_STOPPED));
    // Nearly all of the 3 s must have been played, so what arrived before the break is not thrown
    // away.
    EXPECT_GT(PositionOf(channel), 2.7);
    EXPECT_EQ(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END), -1);
    EXPECT_EQ(BASS_ErrorGetCode(), AudioError::ConnectionLost);
}

TEST_F(NetStreamTest, ALosslessBroadcastHasSecondsOfBufferToo)
{
    // Noise hardly compresses, so this stream needs far more bytes per second than an MP3. The
    // buffer must hold over two thirds of the file, which is about 2 of its 3 s.
    const auto file = Encode("a.oga", "0.02*random(0)|0.02*random(1):d=3", {"-c:a", "flac", "-sample_fmt", "s16"});
    const ScopedChannel channel{Open(Address("/unsized/a.oga"))};
    EXPECT_GT(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END), std::ssize(ReadBytes(file)) * 2 / 3);
}

TEST_F(NetStreamTest, AFileOnAServerHasALengthAndSeeks)
{
    for (const std::string name : {"a.mp3", "a.m4a", "a.flac"})
    {
        // The pitch changes at 20 s, so 880 Hz after a seek to 25 proves that the sound comes from
        // the right place.
        const auto file = Encode(name, "'0.5*sin(2*PI*if(lt(t,20),440,880)*t)':d=30");
        const ScopedChannel channel{Open(Address("/file/" + name))};
        EXPECT_THAT(TagsOf(channel, BASS_TAG_HTTP), Contains("HTTP/1.1 200 OK")) << name;
        EXPECT_NEAR(LengthOf(channel), 30, 0.01) << name;
        ASSERT_TRUE(SeekTo(channel, 25));
        // Asks for more than remains, so the length of the result shows where the file ends.
        const Sound rest = Decode(channel, 10);
        EXPECT_NEAR(rest.Seconds(), 5, 0.03) << name;
        EXPECT_NEAR(rest.Pitch(), 880, 5) << name;
        EXPECT_TRUE(WaitUntil([&] { return PercentBuffered(channel) == 100; }));
        EXPECT_NEAR(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END), std::ssize(ReadBytes(file)), 100);
    }

    // Uses the 30 s file left by the loop above, of which about half arrives. That half has to be
    // decoded in full, and then the error is ConnectionLost, not Ended.
    const ScopedChannel cut{Open(Address("/cut/a.mp3"))};
    EXPECT_NEAR(Decode(cut).Seconds(), 15, 0.2);
    EXPECT_TRUE(Decode(cut, 1).samples.empty());
    EXPECT_EQ(BASS_ErrorGetCode(), AudioError::ConnectionLost);
}

TEST_F(NetStreamTest, EachLinkOfAChainedStreamBringsItsTags)
{
    ASSERT_TRUE(BASS_Init(kSilentAudioDevice, 44100, 0));
    for (const std::string codec : {"libvorbis", "libopus"})
    {
        // Each call overwrites link.ogg and returns its bytes, so the two links are independent.
        // They differ in sample rate, which makes the decoder adapt in mid-stream.
        const auto link = [&](const std::string& title, int rate) {
            return ReadBytes(Encode("link.ogg", "0.5*sin(2*PI*440*t):d=1",
                                    {"-c:a", codec, "-ar", rate, "-metadata", "title=" + title}));
        };
        m_folder.Write("chain.ogg", link("One", 48000) + link("Two", 24000));
        SyncProbe change;
        const ScopedChannel channel{Open(Address("/unsized/chain.ogg"), 0)};
        // The second link's title must not show before its sound is due, even if its data is
        // already there.
        EXPECT_THAT(TagsOf(channel, BASS_TAG_OGG), ElementsAre("TITLE=One")) << codec;
        change.Watch(channel, BASS_SYNC_OGG_CHANGE);
        BASS_ChannelPlay(channel, false);
        ASSERT_TRUE(WaitForActivity(channel, BASS_ACTIVE_STOPPED));
        EXPECT_THAT(TagsOf(channel, BASS_TAG_OGG), ElementsAre("TITLE=Two")) << codec;
        EXPECT_EQ(change.calls, 1) << codec;
        // The first link lasts 1 s, and the change may not be reported ahead of its end.
        EXPECT_GT(change.seconds, 0.95) << codec;
        // The position runs on over both links instead of starting again at the second.
        EXPECT_NEAR(PositionOf(channel), 2, 0.1) << codec;
        EXPECT_GT(BASS_StreamGetFilePosition(channel, BASS_FILEPOS_END), 0) << "a proper end is not a break";
    }
}

TEST_F(NetStreamTest, FollowsWhatItShouldAndFailsWithTheReason)
{
    MakeMp3("a.mp3", 2);
    // The first entry is missing, so the second has to be tried. It leads to inner.m3u, from there
    // through a redirect to the broadcast, and the case in the table adds another redirect in
    // front.
    m_folder.Write("station.pls", "[playlist]\nFile1=/file/missing\nFile2=" + Address("/file/inner.m3u") + "\n");
    m_folder.Write("inner.m3u", "#EXTM3U\n/redirect//radio/a.mp3\n");
    // The list names itself twice, so following it without a limit would double the requests at
    // each level.
    m_folder.Write("loop.m3u", "#EXTM3U\nloop.m3u\nloop.m3u\n");
    // A list from a server may not open a file on this machine.
    m_folder.Write("local.m3u", "#EXTM3U\n" + (m_folder / "a.mp3").string() + "\n");
    m_folder.Write("page.html", "<html>Hello</html>");
    m_folder.Write("empty", "");
    const std::pair<std::string, AudioError> kCases[] = {
        {Address("/redirect//file/station.pls"), AudioError::None},
        {Address("/file/loop.m3u"), AudioError::BadAnswer},
        {Address("/file/local.m3u"), AudioError::BadAnswer},
        {Address("/redirect/"), AudioError::BadAnswer},
        {Address("/redirect/file:///C:/a.mp3"), AudioError::BadAddress},
        {Address("/file/a.mp3\r\nX: y"), AudioError::BadAddress},
        {Address("/file/missing"), AudioError::CannotOpen},
        {Address("/file/page.html"), AudioError::UnknownFormat},
        {Address("/file/empty"), AudioError::UnknownFormat},
        {Address("/zeros/"), AudioError::UnknownFormat},
        {Address("/close/"), AudioError::BadAnswer},
        {Address("/endlesshead/"), AudioError::BadAnswer},
        {"http://127.0.0.1:1/", AudioError::NoConnection},
    };
    for (const auto& [address, expected] : kCases)
    {
        const ScopedChannel channel{Open(address)};
        // The code must be read before another call on the library. It has to be None after a
        // success too.
        EXPECT_EQ(BASS_ErrorGetCode(), expected) << address;
        EXPECT_EQ(channel != 0, expected == AudioError::None) << address;
    }

    // The 2 s of sound are followed by zeros without end, and Decode must still return.
    const ScopedChannel rubbish{Open(Address("/zeros/a.mp3"))};
    EXPECT_NEAR(Decode(rubbish).Seconds(), 2, 0.1) << "endless rubbish ends the stream";
}

TEST_F(NetStreamTest, ASilentServerIsCancelledAtOnceOrGivenUp)
{
    for (const bool playlists : {true, false}) // without them, it is the decoder that waits for the first byte
    {
        BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, playlists);
        const std::string address = Address(playlists ? "/mute/" : "/headonly/");
        // The file from the previous round would make the wait below succeed before the new
        // request has been sent.
        std::filesystem::remove(m_folder / "request");
        // A manual-reset event that starts unsignalled, so it stays set once the test has
        // cancelled.
        const UniqueHandle cancel{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        // Open blocks until it is cancelled, so it runs on a thread of its own. The library keeps
        // its error code per thread, which is why the code is read there as well.
        auto outcome = std::async(std::launch::async, [&] {
            Open(address, BASS_STREAM_DECODE, cancel.get());
            return BASS_ErrorGetCode();
        });
        EXPECT_TRUE(WaitUntil([&] { return exists(m_folder / "request"); }));
        // Gives the opening time to get from sending the request to waiting for the answer.
        PumpFor(200ms);
        SetEvent(cancel.get());
        EXPECT_EQ(outcome.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(outcome.get(), AudioError::Cancelled);

        // Calls the layer below the exported functions, where the limit for silence can be passed
        // in and the test need not wait long.
        const audio::NetOptions impatient{.followPlaylists = playlists, .silenceLimit = 300ms};
        EXPECT_EQ(audio::OpenAddress(address, {{}, 4096}, impatient, nullptr).error, AudioError::TimedOut);
    }
}

// The system trusts the certificate until the end of the scope.
class TrustedRoot
{
public:
    // The store is opened by the member initialiser before this body runs. Writing to the
    // machine's root store takes administrator rights.
    explicit TrustedRoot(std::string_view der)
    {
        EXPECT_TRUE(CertAddEncodedCertificateToStore(m_store, X509_ASN_ENCODING, AsBytes(der).data(),
                                                     static_cast<DWORD>(der.size()), CERT_STORE_ADD_ALWAYS, &m_added));
        CertControlStore(m_store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    }

    ~TrustedRoot()
    {
        // Deleting also releases the context, so it must not be freed again.
        CertDeleteCertificateFromStore(m_added);
        CertCloseStore(m_store, 0);
    }

private:
    HCERTSTORE m_store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
    PCCERT_CONTEXT m_added = nullptr;
};

TEST_F(NetStreamTest, HttpsNeedsATrustedCertificateForTheRightHost)
{
    MakeMp3("a.mp3", 10);
    // Makes a self-signed certificate for localhost and starts a server with it. The server takes
    // key and certificate in one file, while the .der form is what TrustedRoot needs. Both
    // certificates name the same host, so they differ in trust alone.
    const auto serveAs = [&](const std::string& name) {
        const auto key = m_folder / (name + ".key");
        const auto pem = m_folder / (name + ".pem");
        RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + name, "-addext",
                 "subjectAltName=DNS:localhost", "-keyout", key, "-out", pem});
        RunTool({"openssl", "x509", "-in", pem, "-outform", "der", "-out", m_folder / (name + ".der")});
        return Serve({m_folder.Write(name + ".both", ReadBytes(key) + ReadBytes(pem))});
    };
    const std::string trusted = serveAs("trusted");
    const std::string stranger = serveAs("stranger");

    const TrustedRoot root{ReadBytes(m_folder / "trusted.der")};
    const ScopedChannel channel{Open("https://localhost:" + trusted + "/file/a.mp3")};
    ASSERT_EQ(BASS_ErrorGetCode(), AudioError::None);
    const Sound sound = Decode(channel);
    EXPECT_NEAR(sound.Seconds(), 10, 0.1);
    EXPECT_NEAR(sound.Pitch(), 440, 2);

    // The first server has the right host but an unknown certificate. The second has the trusted
    // certificate but is addressed by number, which the certificate does not list.
    for (const std::string& server : {"localhost:" + stranger, "127.0.0.1:" + trusted})
    {
        EXPECT_EQ(Open("https://" + server + "/file/a.mp3"), 0u) << server;
        EXPECT_EQ(BASS_ErrorGetCode(), AudioError::Untrusted) << server;
    }
}

TEST_F(NetStreamTest, PlaysFromIcecast)
{
    // Icecast 2.4 can crash on a request that arrives before its statistics thread has begun (a loaded machine shows
    // it), so a server that has answered is asked again a moment later, and one that has gone by then is replaced.
    std::string server;
    const BackgroundTool* icecast = nullptr;
    for (int attempt = 0; attempt < 3 && server.empty(); ++attempt)
    {
        // Binding to port 0 lets the system choose a free port, and the script prints which one.
        const std::string port =
            Python("import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1], end='')");
        // It refuses to run as root, and changes its user when it is started so.
        const auto settings = m_folder.Write(
            "icecast.xml",
            "<icecast><listen-socket><port>" + port +
                "</port><bind-address>127.0.0.1</bind-address></listen-socket>"
                "<authentication><source-password>test</source-password></authentication>"
                "<paths><logdir>.</logdir></paths><logging><accesslog>-</accesslog><errorlog>-</errorlog></logging>"
                "<security><changeowner><user>nobody</user><group>nogroup</group></changeowner></security></icecast>");
        icecast = &m_tools.emplace_back(Command{"icecast2", "-c", settings});
        // True once something answers. A refusal is enough, since no source has been connected yet
        // and there is nothing to play.
        const auto answers = [&] {
            return !Open("http://127.0.0.1:" + port) && BASS_ErrorGetCode() != AudioError::NoConnection;
        };
        // The next attempt starts another server on a newly chosen port.
        if (!WaitUntil(answers))
            continue;
        PumpFor(1s);
        if (answers())
            server = "127.0.0.1:" + port;
    }
    ASSERT_FALSE(server.empty()) << icecast->Errors();
    // ffmpeg sends at the speed of playback, so the broadcast lasts as long as the test needs it.
    const BackgroundTool& source = m_tools.emplace_back(
        Command{"ffmpeg", "-re", "-f", "lavfi", "-i", "aevalsrc=0.5*sin(2*PI*440*t)", "-b:a", "128k", "-f", "mp3",
                "-content_type", "audio/mpeg", "-ice_name", "Ice FM", "icecast://source:test@" + server + "/live"});

    // The sound has to reach a real output here, because the recorder listens to it.
    ASSERT_TRUE(BASS_Init(kDefaultAudioDevice, 44100, 0));
    const Recorder recorder;
    AudioHandle channel = 0;
    // The stream exists only after ffmpeg has connected, so opening is repeated until it gives a
    // handle.
    ASSERT_TRUE(WaitUntil([&] { return (channel = Open("http://" + server + "/live", 0)) != 0; }))
        << icecast->Errors() << source.Errors();
    EXPECT_THAT(TagsOf(channel, BASS_TAG_HTTP), Contains("icy-name:Ice FM"));
    ASSERT_TRUE(WaitUntil([&] { return PercentBuffered(channel) > 75; }));
    BASS_ChannelPlay(channel, true);
    EXPECT_TRUE(recorder.WaitForPitch(440));

    // Changes the title through the server's administration page. The plus signs stand for spaces,
    // and the empty proxy handler makes the request go directly to the server.
    Python("import sys, urllib.request as r; r.build_opener(r.ProxyHandler({})).open("
           "r.Request(sys.argv[1], headers={'Authorization': 'Basic c291cmNlOnRlc3Q='}))", // source:test
           {"http://" + server + "/admin/metadata?mount=/live&mode=updinfo&song=Band+-+Song"});
    EXPECT_TRUE(WaitUntil(
        [&] { return TagsOf(channel, BASS_TAG_META) == std::vector<std::string>{"StreamTitle='Band - Song';"}; }));
}

} // namespace
} // namespace ovra::test
