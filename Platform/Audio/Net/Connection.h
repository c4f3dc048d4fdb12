// A connection to a server, plain or secure. It is our own because the system's HTTP clients refuse "ICY 200".
#pragma once

#include "Audio/Net/Patience.h"

#include <memory>
#include <string>

namespace ovra::audio {

// Used by one thread at a time.
class Connection
{
public:
    virtual ~Connection() = default;

    virtual AudioError Send(std::string_view bytes, const Patience& patience) = 0;

    // Appends at least one byte. AudioError::Ended when the server has closed the connection.
    virtual AudioError Receive(std::string& bytes, const Patience& patience) = 0;
};

AudioError ConnectSocket(const std::string& host, std::uint16_t port, const Patience& patience,
                         std::unique_ptr<Connection>& connection);

// Puts TLS on top of the connection. The certificate must be valid for the host and lead to a root that is trusted.
AudioError Secure(const std::string& host, const Patience& patience, std::unique_ptr<Connection>& connection);

} // namespace ovra::audio
