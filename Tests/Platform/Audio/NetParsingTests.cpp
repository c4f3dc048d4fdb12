/*
 * Tests how addresses, server answers, stream bodies and playlists are parsed, on strings alone
 * and without a connection. HttpAnswer reads the head and tells BodyDecoder how the bytes after it
 * are framed, and Url resolves what playlists and other references name. Much of the input is
 * malformed, since it would come from servers, and must lead to a refusal instead of a guess.
 */
#include "Audio/Net/BodyDecoder.h"
#include "Audio/Net/ServerPlaylist.h"

#include <gmock/gmock.h>

namespace ovra::audio {
namespace {

using namespace std::string_literals;

std::string TextOf(const std::optional<Url>& url)
{
    // Turns a refusal into text as well, so one table can hold both outcomes.
    return url ? (url->secure ? "https://" : "http://") + url->Authority() + url->target : "refused";
}

TEST(Url, LeadsOnlyToHttpAndHttps)
{
    // The slash in the query is there on purpose: one.mp3 must resolve next to all.m3u in /lists/,
    // not after the last slash of the whole address.
    const Url origin = *Url::Parse("https://radio.test:8443/lists/all.m3u?a=/b");
    const std::pair<std::string, std::string> kCases[] = {
        {"HTTP://host", "http://host/"},
        {"http://me:p@ss@host:80?q#part", "http://host/?q"},
        {"https://[::1]:8000/a b/\xC3\xA9%20", "https://[::1]:8000/a%20b/%C3%A9%20"},
        {"//other/x", "https://other/x"},
        {"/live", "https://radio.test:8443/live"},
        {"one.mp3?t=1:2", "https://radio.test:8443/lists/one.mp3?t=1:2"},
        {"?page=2", "https://radio.test:8443/lists/all.m3u?page=2"},
        {"file:///C:/secret.mp3", "refused"},
        {"C:\\Music\\a.mp3", "refused"},
        {"ftp://host/a", "refused"},
        {"http://host/a\r\nX-Smuggled: 1", "refused"},
        {"http://host/a\0b"s, "refused"},
        {"http://", "refused"},
        {"http://ho st/", "refused"},
        {"http://host:65536/", "refused"},
        {"http://host:80x/", "refused"},
        {"http://[::1/", "refused"},
    };
    for (const auto& [reference, expected] : kCases)
        EXPECT_EQ(TextOf(origin.Resolve(reference)), expected) << reference;
}

TEST(HttpAnswer, ReadsOldAndNewServers)
{
    // The body contains an empty line of its own, so the head has to end at the first one,
    // although that one consists of bare line feeds.
    const std::string icy = "ICY 200 OK\nicy-name:Rock\nContent-Length: 54000000\n\nbody\r\n\r\n";
    ASSERT_EQ(HttpAnswer::FindHeadEnd(icy), icy.find("body"));
    const HttpAnswer radio = *HttpAnswer::Parse(icy.substr(0, icy.find("body")));
    EXPECT_TRUE(radio.IsIcy() && radio.Status() == 200);
    // An ICY server's stated length is not taken as the size of the body.
    EXPECT_EQ(radio.BodySize(), std::nullopt);
    // Each line ends in a null, and the literal's own last null closes the list.
    EXPECT_EQ(radio.ToTagList(), "ICY 200 OK\0icy-name:Rock\0Content-Length: 54000000\0"s);

    EXPECT_EQ(HttpAnswer::Parse("HTTP/1.1 200 OK\r\ncontent-LENGTH :  12 \r\n\r\n")->BodySize(), 12);
    EXPECT_EQ(HttpAnswer::Parse("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n")->BodySize(), std::nullopt);
    // One byte is still to come, so the head is not complete yet.
    EXPECT_FALSE(HttpAnswer::FindHeadEnd("HTTP/1.1 200 OK\r\n\r"));
    for (const char* head : {"", "SSH-2.0 200\r\n\r\n", "HTTP/1.1\r\n\r\n", "ICY OK\n\n"})
        EXPECT_FALSE(HttpAnswer::Parse(head)) << head;
}

TEST(BodyDecoder, SeparatesChunksAndMetadataHoweverTheBytesAreCut)
{
    const HttpAnswer answer = *HttpAnswer::Parse("HTTP/1.1 200 OK\nTransfer-Encoding: chunked\nicy-metaint: 4\n\n");
    // The first chunk has 7 bytes: abcd, a length byte of 1 for 1 * 16 bytes of metadata, and Ti.
    // The second has hexadecimal 15, so 21 bytes: the other 14 of the metadata, efgh, a length
    // byte of 0 for no metadata, and ij. What follows the empty chunk is no longer part of the
    // body.
    const std::string wire = "7;x=y\r\nabcd\1Ti\r\n15\r\ntle='x';\0\0\0\0\0\0efgh\0ij\r\n0\r\n\r\nignored"s;
    // Feeds pieces of each size from one byte to the whole, so cuts fall inside chunk sizes, line
    // ends and metadata alike.
    for (std::size_t step = 1; step <= wire.size(); ++step)
    {
        BodyDecoder decoder{answer};
        Body body;
        for (std::size_t at = 0; at < wire.size(); at += step)
            ASSERT_TRUE(decoder.Feed(wire.substr(at, step), body));
        EXPECT_TRUE(decoder.IsComplete());
        EXPECT_EQ(body.content, "abcdefghij");
        // The 4 is the amount of content before the title. The empty block adds no entry.
        EXPECT_THAT(body.metadata, testing::ElementsAre(testing::FieldsAre(4, "Title='x';")));
    }
    // A size that is no number, has too many digits or does not end has to fail, as do endless
    // blank lines.
    for (const std::string& broken :
         {"nonsense\r\n"s, "123456789\r\n"s, std::string(1000, '0'), std::string(1000, '\n')})
    {
        Body body;
        EXPECT_FALSE(BodyDecoder{answer}.Feed(broken, body));
    }
}

TEST(ServerPlaylist, GivesTheWebAddressesOfPlsAndM3uLists)
{
    const auto entriesOf = [](std::string_view text) {
        EXPECT_TRUE(IsServerPlaylist("text/plain", text));
        std::string all;
        for (const Url& url : ParseServerPlaylist(text, *Url::Parse("http://h/d/list")))
            all += TextOf(url) + ' ';
        return all;
    };
    // Keys match in any case and with spaces around them. The title's address is ignored, the
    // local file dropped, and c resolved against the list's own folder.
    EXPECT_EQ(entriesOf("\r\n[Playlist]\r\nTitle1=http://no\r\nFile1 = http://a/?x=1\r\nfile2=file:///b\r\nFile3=c"),
              "http://a/?x=1 http://h/d/c ");
    EXPECT_EQ(entriesOf("\xEF\xBB\xBF#EXTM3U\n#EXTINF:-1,A\nhttps://a\n\nC:\\b.mp3\n"), "https://a/ ");
    // A segmented HLS list is recognised as a playlist but yields no addresses.
    EXPECT_EQ(entriesOf("#EXTM3U\n#EXT-X-VERSION:3\nsegment1.aac\n"), "");
    EXPECT_TRUE(IsServerPlaylist("audio/x-mpegurl; charset=utf-8", "live.mp3\n"));
    // Content that starts like an MP3 file outweighs a playlist's content type.
    EXPECT_FALSE(IsServerPlaylist("audio/x-mpegurl", "ID3\3"));
}

} // namespace
} // namespace ovra::audio
