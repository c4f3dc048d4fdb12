// Takes arbitrary bytes for all that a server sends: the head, the framing, ICY metadata, a redirect and a playlist.
#include "Audio/Net/BodyDecoder.h"
#include "Audio/Net/ServerPlaylist.h"
#include "Base/Bytes.h"

#include <cstdlib>

namespace {

using namespace ovra::audio;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Whatever a server names, the request made of it keeps its shape.
void CheckLead(const Url& url)
{
    // Authority and target are what a request carries as text. A space or a control character such
    // as a line break in either would cut the request line short or start another header line.
    const std::string named = url.Authority() + url.target;
    Require(url.target.starts_with('/') && !HasControlCharacter(named) && named.find(' ') == std::string::npos);
}

// Stops at the first piece that Feed refuses and returns what was decoded up to then. pieceSize
// must not be 0, or a non-empty wire would loop for ever.
Body DecodeInPieces(const HttpAnswer& answer, std::string_view wire, std::size_t pieceSize)
{
    BodyDecoder decoder{answer};
    Body body;
    for (std::size_t at = 0; at < wire.size(); at += pieceSize)
    {
        if (!decoder.Feed(wire.substr(at, pieceSize), body))
            break;
    }
    return body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view received = ovra::AsText({data, size});
    const std::optional<std::size_t> headSize = HttpAnswer::FindHeadEnd(received);
    const std::optional<HttpAnswer> answer = headSize ? HttpAnswer::Parse(received.substr(0, *headSize)) : std::nullopt;
    if (!answer)
        return 0;
    // The length is given because a plain "\0\0" literal would count as an empty string, which
    // find meets at once.
    Require(answer->ToTagList().find(std::string(2, '\0')) == std::string::npos);

    const std::string_view wire = received.substr(*headSize);
    // size covers the head too, so the wire goes in as one piece. The second pass cuts it into
    // threes: 10 bytes arrive as 3, 3, 3 and 1, splitting whatever framing they hold.
    const Body body = DecodeInPieces(*answer, wire, size);
    const Body trickled = DecodeInPieces(*answer, wire, 3);
    Require(body.content == trickled.content && body.metadata.size() == trickled.metadata.size());

    const Url origin = *Url::Parse("http://radio.test/lists/a.pls?b");
    if (const std::optional<Url> location = origin.Resolve(answer->Header("Location")))
        CheckLead(*location);
    if (IsServerPlaylist(answer->Header("Content-Type"), body.content))
    {
        for (const Url& entry : ParseServerPlaylist(body.content, origin))
            CheckLead(entry);
    }
    return 0;
}
