/*
 * Opens an address by working through a stack of candidates until one answers with content. Fetch
 * takes the next candidate; Visit requests it over a new connection and either succeeds or names
 * further addresses, which go on top of the stack. What arrives right behind the head, or while an
 * answer is checked for being a playlist, stays in the response's body, so its user must take that
 * before calling ReceiveMore for the rest.
 */
#include "Audio/Net/HttpClient.h"

#include "Audio/Net/ServerPlaylist.h"

namespace ovra::audio {
namespace {

constexpr std::size_t kLongestHead = 32 * 1024;
constexpr std::size_t kLongestPlaylist = 64 * 1024;
constexpr int kMostRequests = 16; // for one open, which also bounds how deep redirects and lists may nest

std::string RequestFor(const Url& url, const NetOptions& options)
{
    // BodyDecoder undoes no compression, hence identity. Icy-MetaData asks radio servers for their
    // metadata blocks, and closing the connection gives a body without framing its end.
    return "GET " + url.target + " HTTP/1.1\r\nHost: " + url.Authority() + "\r\nUser-Agent: " + options.userAgent +
           "\r\nAccept: */*\r\nAccept-Encoding: identity\r\nIcy-MetaData: 1\r\nConnection: close\r\n\r\n";
}

AudioError ReceiveHead(HttpResponse& response, const Patience& patience)
{
    std::string received;
    std::optional<std::size_t> end;
    while (!(end = HttpAnswer::FindHeadEnd(received)))
    {
        const AudioError error = response.connection->Receive(received, patience);
        if (error != AudioError::None)
            return error == AudioError::Ended ? AudioError::BadAnswer : error;
        // One receipt may bring the end of the head and much of the body, so the limit applies
        // only while the head is incomplete.
        if (received.size() > kLongestHead && !HttpAnswer::FindHeadEnd(received))
            return AudioError::BadAnswer;
    }

    std::optional<HttpAnswer> answer = HttpAnswer::Parse(std::string_view{received}.substr(0, *end));
    if (!answer)
        return AudioError::BadAnswer;
    response.answer = std::move(*answer);
    response.decoder = BodyDecoder{response.answer};
    // The bytes behind the head already belong to the body and would be lost if they were not
    // decoded here.
    const bool framed = response.decoder.Feed(std::string_view{received}.substr(*end), response.body);
    return framed ? AudioError::None : AudioError::BadAnswer;
}

AudioError Request(const Url& url, const NetOptions& options, const Patience& patience, HttpResponse& response)
{
    AudioError error = ConnectSocket(url.host, url.port, patience, response.connection);
    if (error == AudioError::None && url.secure)
        error = Secure(url.host, patience, response.connection);
    if (error == AudioError::None)
        error = response.connection->Send(RequestFor(url, options), patience);
    return error == AudioError::None ? ReceiveHead(response, patience) : error;
}

// Or the whole body, if that is shorter.
AudioError ReceiveAtLeast(std::size_t size, HttpResponse& response, const Patience& patience)
{
    AudioError error = AudioError::None;
    while (error == AudioError::None && response.body.content.size() < size)
        error = response.ReceiveMore(patience);
    return error == AudioError::Ended ? AudioError::None : error;
}

// Succeeds only for an answer with the content itself. Otherwise `leads` gets the addresses that it names instead.
AudioError Visit(const Url& url, const NetOptions& options, const Patience& patience, HttpResponse& response,
                 std::vector<Url>& leads)
{
    if (const AudioError error = Request(url, options, patience, response); error != AudioError::None)
        return error;

    const HttpAnswer& answer = response.answer;
    if (answer.Status() / 100 == 3 && !answer.Header("Location").empty())
    {
        if (std::optional<Url> location = url.Resolve(answer.Header("Location")))
            leads.push_back(std::move(*location));
        // BadAnswer makes Fetch go on with the lead. It becomes the final result only when the
        // limit on requests is reached first.
        return leads.empty() ? AudioError::BadAddress : AudioError::BadAnswer;
    }
    if (answer.Status() / 100 != 2)
        return AudioError::CannotOpen;
    if (!options.followPlaylists)
        return AudioError::None;

    // What is read for this check stays in the body, so content that is no playlist loses nothing.
    AudioError error = ReceiveAtLeast(kPlaylistSignSize, response, patience);
    if (error != AudioError::None || !IsServerPlaylist(answer.Header("Content-Type"), response.body.content))
        return error;
    error = ReceiveAtLeast(kLongestPlaylist, response, patience);
    if (error != AudioError::None)
        return error;
    leads = ParseServerPlaylist(response.body.content, url);
    return AudioError::BadAnswer;
}

} // namespace

AudioError HttpResponse::ReceiveMore(const Patience& patience)
{
    if (decoder.IsComplete())
        return AudioError::Ended;
    std::string received;
    const AudioError outcome = connection->Receive(received, patience);
    // The decoder is not complete here, so a close cuts a framed body short: with 1000 bytes
    // stated and 600 received, the connection was lost. Without framing, Ended is passed on as the
    // proper end.
    if (outcome == AudioError::Ended && decoder.IsFramed())
        return AudioError::ConnectionLost;
    return decoder.Feed(received, body) ? outcome : AudioError::BadAnswer;
}

HttpResponse Fetch(std::string_view address, const NetOptions& options, const Patience& patience)
{
    std::vector<Url> untried; // the next one last
    if (std::optional<Url> url = Url::Parse(address))
        untried.push_back(std::move(*url));

    AudioError error = AudioError::BadAddress;
    for (int requests = 0; requests < kMostRequests && !untried.empty(); ++requests)
    {
        // Cancelling or running out of time ends the whole search, while another failure just
        // moves on to the next candidate.
        if (const AudioError verdict = patience.Check(); verdict != AudioError::None)
            return {verdict};
        const Url url = std::move(untried.back());
        untried.pop_back();

        HttpResponse response;
        std::vector<Url> leads;
        error = Visit(url, options, patience, response, leads);
        if (error == AudioError::None)
            return response;
        // Reversed, so that the first lead is tried next: with C waiting, the leads A and B give
        // C, B, A, and A is taken from the back.
        untried.insert(untried.end(), leads.rbegin(), leads.rend());
    }
    return {error};
}

} // namespace ovra::audio
