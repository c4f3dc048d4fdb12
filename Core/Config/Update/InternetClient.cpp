// The request is asynchronous, because a blocking one cannot be given up while the server stalls.
#include "Config/Update/InternetClient.h"

#include "Base/Handles.h"

#include <wininet.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace ovra {
namespace {

constexpr std::size_t kMaxBodySize = 64 * 1024;
constexpr std::chrono::seconds kTimeout{30};

// The stop token is polled: with this compiler's library, a wait that is ended through the token can hang for good.
constexpr std::chrono::milliseconds kStopPoll{20};

void CloseInternet(HINTERNET handle)
{
    InternetCloseHandle(handle);
}

using UniqueInternet = Unique<HINTERNET, CloseInternet>;

// What an operation writes to. One that was given up may still be running, so the request keeps this alive until the
// system says that its handle has gone.
struct Transfer
{
    std::shared_ptr<Transfer> heldByRequest;
    char chunk[4096];
    DWORD chunkSize = 0;

    std::mutex mutex;
    std::condition_variable completed;
    std::optional<bool> succeeded;
};

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD)
{
    Transfer& transfer = *reinterpret_cast<Transfer*>(context);
    if (status == INTERNET_STATUS_HANDLE_CLOSING)
    {
        const std::shared_ptr<Transfer> last = std::move(transfer.heldByRequest);
    }
    else if (status == INTERNET_STATUS_REQUEST_COMPLETE)
    {
        const std::lock_guard lock{transfer.mutex};
        transfer.succeeded = static_cast<const INTERNET_ASYNC_RESULT*>(information)->dwError == ERROR_SUCCESS;
        transfer.completed.notify_one();
    }
}

class Request
{
public:
    Request(HINTERNET connection, const std::wstring& object, std::stop_token stop)
        : m_stop(std::move(stop)),
          m_handle(HttpOpenRequestW(connection, L"GET", object.c_str(), nullptr, nullptr, nullptr, INTERNET_FLAG_RELOAD,
                                    reinterpret_cast<DWORD_PTR>(m_transfer.get())))
    {
        if (m_handle && InternetSetStatusCallbackW(m_handle.get(), OnStatus) != INTERNET_INVALID_STATUS_CALLBACK)
            m_transfer->heldByRequest = m_transfer;
        else
            m_handle.reset();
    }

    // True when the server has answered "200 OK".
    bool Send()
    {
        DWORD status = 0;
        DWORD size = sizeof(status);
        return m_handle && Await(HttpSendRequestW(m_handle.get(), nullptr, 0, nullptr, 0)) &&
               HttpQueryInfoW(m_handle.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                              nullptr) &&
               status == HTTP_STATUS_OK;
    }

    std::optional<std::string> ReadBody()
    {
        Transfer& transfer = *m_transfer;
        std::string body;
        while (body.size() <= kMaxBodySize &&
               Await(InternetReadFile(m_handle.get(), transfer.chunk, sizeof(transfer.chunk), &transfer.chunkSize)))
        {
            if (transfer.chunkSize == 0)
                return body;
            body.append(transfer.chunk, transfer.chunkSize);
        }
        return std::nullopt;
    }

private:
    // Whether the operation that has just returned this result succeeds, at once or in time.
    bool Await(BOOL result)
    {
        if (result || GetLastError() != ERROR_IO_PENDING)
            return result;
        Transfer& transfer = *m_transfer;
        std::unique_lock lock{transfer.mutex};
        while (!transfer.succeeded.has_value() && !m_stop.stop_requested() &&
               std::chrono::steady_clock::now() < m_deadline)
            transfer.completed.wait_for(lock, kStopPoll);
        return std::exchange(transfer.succeeded, std::nullopt).value_or(false);
    }

    const std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now() + kTimeout;
    const std::shared_ptr<Transfer> m_transfer = std::make_shared<Transfer>();
    std::stop_token m_stop;
    UniqueInternet m_handle;
};

} // namespace

std::optional<std::string> FetchFromServer(const ServerAddress& server, const std::wstring& object,
                                           const std::wstring& userAgent, std::stop_token stop)
{
    const UniqueInternet internet{
        InternetOpenW(userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC)};
    const UniqueInternet connection{InternetConnectW(internet.get(), server.host.c_str(), server.port, nullptr, nullptr,
                                                     INTERNET_SERVICE_HTTP, 0, 0)};
    Request request{connection.get(), object, std::move(stop)};
    return request.Send() ? request.ReadBody() : std::nullopt;
}

} // namespace ovra
