/*
 * Looks a host name up and connects to the first of its addresses that accepts, with every wait
 * bounded by the caller's Patience. The socket does not block and reports through a single event.
 * Sending and receiving try the call first and wait only when it would block, so a notification
 * used up by one cannot leave the other waiting for something that has already happened.
 */
#include "Audio/Net/Connection.h"

#include "Base/Handles.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <thread>

namespace ovra::audio {
namespace {

void CloseSocket(SOCKET socket)
{
    closesocket(socket);
}

void FreeAddresses(addrinfo* addresses)
{
    freeaddrinfo(addresses);
}

// Owned jointly by the waiting caller and the lookup thread, and freed by whichever lets go last.
// The addresses may be read only once `done` is set; a failed lookup leaves none.
struct Lookup
{
    UniqueHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    Unique<addrinfo*, FreeAddresses> addresses;
};

// Looking a name up cannot be interrupted, so it gets a thread that shares nothing but the result and may be left
// behind.
std::shared_ptr<Lookup> StartLookup(const std::string& host, std::uint16_t port)
{
    auto lookup = std::make_shared<Lookup>();
    // Everything is captured by value, as the thread may outlive the call and the caller's string.
    std::thread{[lookup, host, port] {
        const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
        getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, lookup->addresses.put());
        SetEvent(lookup->done.get());
    }}.detach();
    return lookup;
}

class Socket final : public Connection
{
public:
    AudioError Connect(const addrinfo& address, const Patience& patience)
    {
        const SOCKET socket = WSASocketW(address.ai_family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                         WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
        if (socket == INVALID_SOCKET)
            return AudioError::NoConnection;
        m_socket.reset(socket);
        // This also makes the socket non-blocking, so it has to come before connect, which would
        // otherwise block regardless of patience and cancellation.
        if (WSAEventSelect(socket, m_changed.get(), FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0)
            return AudioError::NoConnection;
        if (connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0)
            return AudioError::None;
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return AudioError::NoConnection;

        WSANETWORKEVENTS events{};
        while (!(events.lNetworkEvents & FD_CONNECT))
        {
            if (const AudioError error = Wait(patience, events); error != AudioError::None)
                return error;
        }
        // FD_CONNECT says that the attempt is over, not that it succeeded.
        return events.iErrorCode[FD_CONNECT_BIT] == 0 ? AudioError::None : AudioError::NoConnection;
    }

    AudioError Send(std::string_view bytes, const Patience& patience) override
    {
        while (!bytes.empty())
        {
            const int sent = send(m_socket.get(), bytes.data(), static_cast<int>(bytes.size()), 0);
            if (sent >= 0)
                bytes.remove_prefix(static_cast<std::size_t>(sent));
            else if (const AudioError error = WaitToRetry(patience); error != AudioError::None)
                return error;
        }
        return AudioError::None;
    }

    AudioError Receive(std::string& bytes, const Patience& patience) override
    {
        // A server that never stops sending must not keep a cancellation from being noticed.
        AudioError error = patience.Check();
        for (; error == AudioError::None; error = WaitToRetry(patience))
        {
            char buffer[16 * 1024];
            const int count = recv(m_socket.get(), buffer, sizeof buffer, 0);
            if (count >= 0)
            {
                bytes.append(buffer, static_cast<std::size_t>(count));
                // Zero bytes mean that the server has finished sending in an orderly way.
                return count > 0 ? AudioError::None : AudioError::Ended;
            }
        }
        return error;
    }

private:
    // Has to follow the failed call directly, since another Winsock call could replace the last
    // error. Any error but "would block" is final.
    AudioError WaitToRetry(const Patience& patience)
    {
        WSANETWORKEVENTS events;
        return WSAGetLastError() == WSAEWOULDBLOCK ? Wait(patience, events) : AudioError::ConnectionLost;
    }

    AudioError Wait(const Patience& patience, WSANETWORKEVENTS& events)
    {
        if (const AudioError error = patience.WaitFor(m_changed.get()); error != AudioError::None)
            return error;
        // Fetches what has happened and resets the event in one step. The event is a manual one,
        // so without this the next wait would return at once.
        const bool known = WSAEnumNetworkEvents(m_socket.get(), m_changed.get(), &events) == 0;
        return known ? AudioError::None : AudioError::ConnectionLost;
    }

    // Declared before the socket and so destroyed after it: the event outlives the socket that
    // signals it.
    UniqueHandle m_changed{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    Unique<SOCKET, CloseSocket> m_socket;
};

} // namespace

AudioError ConnectSocket(const std::string& host, std::uint16_t port, const Patience& patience,
                         std::unique_ptr<Connection>& connection)
{
    // Runs once per process, even with several threads connecting, and a failure is remembered as
    // well.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started)
        return AudioError::NoConnection;

    const std::shared_ptr<Lookup> lookup = StartLookup(host, port);
    if (const AudioError error = patience.WaitFor(lookup->done.get()); error != AudioError::None)
        return error;

    AudioError error = AudioError::NoConnection;
    for (const addrinfo* address = lookup->addresses.get(); address; address = address->ai_next)
    {
        // An address that uses up the limit of a single wait still leaves the next one its turn.
        // Cancellation or the overall deadline ends the search here. If no address accepts, the
        // error of the last one is returned.
        if (const AudioError verdict = patience.Check(); verdict != AudioError::None)
            return verdict;
        auto socket = std::make_unique<Socket>();
        error = socket->Connect(*address, patience);
        if (error == AudioError::None)
        {
            connection = std::move(socket);
            break;
        }
    }
    return error;
}

} // namespace ovra::audio
