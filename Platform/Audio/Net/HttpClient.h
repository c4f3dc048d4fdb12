// Asks for an address, and follows redirects and playlists until a server answers with something else.
#pragma once

#include "Audio/Net/BodyDecoder.h"
#include "Audio/Net/Connection.h"
#include "Audio/Net/Url.h"

namespace ovra::audio {

struct NetOptions
{
    std::string userAgent = "OvraAudio";
    bool followPlaylists = false;
    Patience::Duration silenceLimit = std::chrono::seconds{20}; // after which a server counts as gone
    Patience::Duration openLimit = std::chrono::seconds{60};    // for a whole open, however the data trickles
};

struct HttpResponse
{
    AudioError error = AudioError::None; // why there is none
    HttpAnswer answer;
    Body body; // received and not yet used
    BodyDecoder decoder;
    std::unique_ptr<Connection> connection;

    // Adds to the body. AudioError::Ended is its proper end.
    AudioError ReceiveMore(const Patience& patience);
};

HttpResponse Fetch(std::string_view address, const NetOptions& options, const Patience& patience);

} // namespace ovra::audio
