/*
 * Puts TLS 1.2 on top of a plain connection by means of Schannel. Secure wraps the connection, and
 * Open shakes hands and then checks the certificate before anything of the caller's is sent. From
 * then on Send encrypts into records and Receive decrypts them. Bytes from the network gather in
 * m_received, which the handshake and Receive share: each step takes what it can use from the
 * front and leaves the rest, so data that arrives together with the end of the handshake is not
 * lost.
 */
#include "Audio/Net/Connection.h"

#include "Base/Encoding.h"
#include "Base/Handles.h"

#define SECURITY_WIN32
#include <wincrypt.h>

#include <schannel.h>
#include <security.h>

#include <array>

namespace ovra::audio {
namespace {

// The most that may lie unused in m_received during the handshake. Without a limit, a message that
// never becomes complete would let it grow for as long as the server keeps sending.
constexpr std::size_t kLongestHandshake = 256 * 1024;

// Loaded by the first secure connection, and for good: most runs make none, and would only start more slowly.
struct SecurityLibraries
{
    // Members are initialised in the order of their declaration, so the modules have to stay above
    // the functions taken from them.
    HMODULE secur32 = LoadLibraryExW(L"secur32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE crypt32 = LoadLibraryExW(L"crypt32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);

    template <typename Function>
    Function* Crypt(const char* name) const
    {
        return FindExport<Function>(crypt32, name);
    }

    decltype(&CertGetCertificateChain) getChain = Crypt<decltype(CertGetCertificateChain)>("CertGetCertificateChain");
    decltype(&CertVerifyCertificateChainPolicy) verifyChain =
        Crypt<decltype(CertVerifyCertificateChainPolicy)>("CertVerifyCertificateChainPolicy");
    decltype(&CertFreeCertificateChain) freeChain =
        Crypt<decltype(CertFreeCertificateChain)>("CertFreeCertificateChain");
    decltype(&CertFreeCertificateContext) freeCertificate =
        Crypt<decltype(CertFreeCertificateContext)>("CertFreeCertificateContext");
    decltype(&InitSecurityInterfaceW) getInterface =
        FindExport<decltype(InitSecurityInterfaceW)>(secur32, "InitSecurityInterfaceW");
    const SecurityFunctionTableW* sspi = getInterface ? getInterface() : nullptr;

    // Has to hold before a TlsConnection is made, as the code below calls through these pointers
    // without looking.
    bool IsComplete() const { return getChain && verifyChain && freeChain && freeCertificate && sspi; }
};

const SecurityLibraries& Security()
{
    static const SecurityLibraries libraries;
    return libraries;
}

void FreeCertificate(PCCERT_CONTEXT certificate)
{
    Security().freeCertificate(certificate);
}

void FreeChain(PCCERT_CHAIN_CONTEXT chain)
{
    Security().freeChain(chain);
}

void FreeToken(void* token)
{
    Security().sspi->FreeContextBuffer(token);
}

// Builds a chain from the certificate to a root, asking for one fit for server authentication, and
// then applies the SSL policy, which compares the host name. The host is a copy because the policy
// structure wants a pointer to mutable text.
bool IsTrusted(PCCERT_CONTEXT certificate, std::wstring host)
{
    char serverUse[] = szOID_PKIX_KP_SERVER_AUTH;
    char* uses[] = {serverUse};
    CERT_CHAIN_PARA wanted{.cbSize = sizeof wanted, .RequestedUsage = {USAGE_MATCH_TYPE_AND, {1, uses}}};
    Unique<PCCERT_CHAIN_CONTEXT, FreeChain> chain;
    // The certificate's own store holds the others that the server sent along, from which missing
    // links of the chain can be filled in.
    if (!Security().getChain(nullptr, certificate, nullptr, certificate->hCertStore, &wanted, 0, nullptr, chain.put()))
        return false;

    SSL_EXTRA_CERT_CHAIN_POLICY_PARA server{};
    server.cbSize = sizeof server;
    server.dwAuthType = AUTHTYPE_SERVER;
    server.pwszServerName = host.data();
    CERT_CHAIN_POLICY_PARA policy{.cbSize = sizeof policy, .pvExtraPolicyPara = &server};
    CERT_CHAIN_POLICY_STATUS verdict{.cbSize = sizeof verdict};
    // The return value only tells whether the policy could be checked; the outcome is in dwError.
    return Security().verifyChain(CERT_CHAIN_POLICY_SSL, chain.get(), &policy, &verdict) && verdict.dwError == 0;
}

// The descriptor points into its own object, so a copy would still refer to the parts of the
// original. Parts that are not given are of type SECBUFFER_EMPTY, and the system uses them to
// report things such as SECBUFFER_EXTRA.
template <std::size_t Count>
struct Buffers
{
    std::array<SecBuffer, Count> parts{};
    SecBufferDesc all{SECBUFFER_VERSION, Count, parts.data()};

    std::string_view Find(unsigned long type) const
    {
        const auto part = std::ranges::find(parts, type, &SecBuffer::BufferType);
        return part != parts.end() ? std::string_view{static_cast<const char*>(part->pvBuffer), part->cbBuffer} : "";
    }
};

SecBuffer BufferOf(unsigned long type, char* bytes, std::size_t size)
{
    return {static_cast<unsigned long>(size), type, bytes};
}

class TlsConnection final : public Connection
{
public:
    TlsConnection(std::unique_ptr<Connection> plain, std::wstring host)
        : m_plain(std::move(plain)), m_host(std::move(host))
    {
        SecInvalidateHandle(&m_credentials);
        SecInvalidateHandle(&m_context);
    }

    // Either handle may still be invalid if Open failed early. The context goes first, as it was
    // made from the credentials.
    ~TlsConnection() override
    {
        if (SecIsValidHandle(&m_context))
            m_sspi.DeleteSecurityContext(&m_context);
        if (SecIsValidHandle(&m_credentials))
            m_sspi.FreeCredentialsHandle(&m_credentials);
    }

    AudioError Open(const Patience& patience);
    AudioError Send(std::string_view bytes, const Patience& patience) override;
    AudioError Receive(std::string& bytes, const Patience& patience) override;

private:
    AudioError ShakeHands(const Patience& patience);
    SECURITY_STATUS Negotiate(std::string& reply);

    // What the system did not use stays for the next round.
    void KeepLast(std::size_t count) { m_received.erase(0, m_received.size() - count); }

    const SecurityFunctionTableW& m_sspi = *Security().sspi;
    const std::unique_ptr<Connection> m_plain;
    std::wstring m_host;
    CredHandle m_credentials;
    CtxtHandle m_context;
    std::string m_received; // still encrypted
};

AudioError TlsConnection::Open(const Patience& patience)
{
    // The certificate is checked here rather than by the system, which not every implementation of it does.
    SCHANNEL_CRED settings{.dwVersion = SCHANNEL_CRED_VERSION,
                           .grbitEnabledProtocols = SP_PROT_TLS1_2_CLIENT,
                           .dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS};
    wchar_t package[] = UNISP_NAME_W;
    if (m_sspi.AcquireCredentialsHandleW(nullptr, package, SECPKG_CRED_OUTBOUND, nullptr, &settings, nullptr, nullptr,
                                         &m_credentials, nullptr) != SEC_E_OK)
        return AudioError::Untrusted;
    if (const AudioError error = ShakeHands(patience); error != AudioError::None)
        return error == AudioError::Ended ? AudioError::Untrusted : error;

    Unique<PCCERT_CONTEXT, FreeCertificate> certificate;
    // The result needs no look of its own: on failure the certificate stays null and is refused
    // below.
    m_sspi.QueryContextAttributesW(&m_context, SECPKG_ATTR_REMOTE_CERT_CONTEXT, certificate.put());
    return certificate && IsTrusted(certificate.get(), m_host) ? AudioError::None : AudioError::Untrusted;
}

// Alternates between Negotiate and the network until the system reports SEC_E_OK. Whatever
// m_received holds at that point already belongs to the encrypted data and is left for Receive.
AudioError TlsConnection::ShakeHands(const Patience& patience)
{
    for (;;)
    {
        std::string reply;
        const SECURITY_STATUS status = Negotiate(reply);
        const bool incomplete = status == SEC_E_INCOMPLETE_MESSAGE;
        if ((status != SEC_E_OK && status != SEC_I_CONTINUE_NEEDED && !incomplete) ||
            m_received.size() > kLongestHandshake)
            return AudioError::Untrusted;

        // Sent before success is returned, since the last step can still produce a message that
        // the server is waiting for. An empty reply sends nothing.
        AudioError error = m_plain->Send(reply, patience);
        // Reads only when more bytes are needed. If a whole further message may already be here,
        // waiting for the network could stall, so the next round starts at once and only
        // cancellation and the deadline are checked.
        if (error == AudioError::None && status != SEC_E_OK)
            error = incomplete || m_received.empty() ? m_plain->Receive(m_received, patience) : patience.Check();
        if (error != AudioError::None || status == SEC_E_OK)
            return error;
    }
}

// One step of the handshake, on what has been received so far.
SECURITY_STATUS TlsConnection::Negotiate(std::string& reply)
{
    constexpr unsigned long kWanted = ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_CONFIDENTIALITY | ISC_REQ_REPLAY_DETECT |
                                      ISC_REQ_SEQUENCE_DETECT | ISC_REQ_STREAM | ISC_REQ_USE_SUPPLIED_CREDS;
    // Noted before the call, which fills in m_context. The first round passes neither context nor
    // input and yields the client's opening message.
    const bool begun = SecIsValidHandle(&m_context);
    Buffers<2> input{{BufferOf(SECBUFFER_TOKEN, m_received.data(), m_received.size())}};
    Buffers<1> output{{BufferOf(SECBUFFER_TOKEN, nullptr, 0)}};
    unsigned long granted = 0;
    const SECURITY_STATUS status =
        m_sspi.InitializeSecurityContextW(&m_credentials, begun ? &m_context : nullptr, m_host.data(), kWanted, 0, 0,
                                          begun ? &input.all : nullptr, 0, &m_context, &output.all, &granted, nullptr);

    // The system allocated the token, as ISC_REQ_ALLOCATE_MEMORY asks, so it is copied and given
    // back.
    if (const Unique<void*, FreeToken> token{output.parts[0].pvBuffer}; token)
        reply = output.Find(SECBUFFER_TOKEN);
    // An incomplete message has used nothing and must be kept whole. Otherwise only the surplus
    // stays: of 900 bytes with 100 reported as extra, the first 800 are dropped.
    if (status != SEC_E_INCOMPLETE_MESSAGE)
        KeepLast(input.Find(SECBUFFER_EXTRA).size());
    return status;
}

AudioError TlsConnection::Send(std::string_view bytes, const Patience& patience)
{
    SecPkgContext_StreamSizes sizes{};
    if (m_sspi.QueryContextAttributesW(&m_context, SECPKG_ATTR_STREAM_SIZES, &sizes) != SEC_E_OK)
        return AudioError::ConnectionLost;

    AudioError error = AudioError::None;
    while (!bytes.empty() && error == AudioError::None)
    {
        // With a maximum of 16384, for example, 20000 bytes go out as records of 16384 and 3616.
        const std::string_view piece = bytes.substr(0, sizes.cbMaximumMessage);
        bytes.remove_prefix(piece.size());
        std::string record = std::string(sizes.cbHeader, '\0').append(piece).append(sizes.cbTrailer, '\0');
        char* const data = record.data() + sizes.cbHeader;
        Buffers<4> message{{BufferOf(SECBUFFER_STREAM_HEADER, record.data(), sizes.cbHeader),
                            BufferOf(SECBUFFER_DATA, data, piece.size()),
                            BufferOf(SECBUFFER_STREAM_TRAILER, data + piece.size(), sizes.cbTrailer)}};
        if (m_sspi.EncryptMessage(&m_context, 0, &message.all, 0) != SEC_E_OK)
            return AudioError::ConnectionLost;
        // The trailer may turn out shorter than the space reserved for it, and the surplus must
        // not be sent.
        record.resize(message.parts[0].cbBuffer + message.parts[1].cbBuffer + message.parts[2].cbBuffer);
        error = m_plain->Send(record, patience);
    }
    return error;
}

// Returns after the first record that carries data, appending it to `bytes`. Records that follow
// it stay encrypted in m_received, so a later call may succeed without touching the network.
AudioError TlsConnection::Receive(std::string& bytes, const Patience& patience)
{
    for (;;)
    {
        Buffers<4> message{{BufferOf(SECBUFFER_DATA, m_received.data(), m_received.size())}};
        const SECURITY_STATUS status =
            m_received.empty() ? SEC_E_INCOMPLETE_MESSAGE : m_sspi.DecryptMessage(&m_context, &message.all, 0, nullptr);
        if (status == SEC_E_INCOMPLETE_MESSAGE)
        {
            if (const AudioError error = m_plain->Receive(m_received, patience); error != AudioError::None)
                return error;
            continue;
        }
        if (status != SEC_E_OK)
            return status == SEC_I_CONTEXT_EXPIRED ? AudioError::Ended : AudioError::ConnectionLost;

        // Decryption happens in place, so this view points into m_received and has to be copied
        // before KeepLast moves the bytes.
        const std::string_view plain = message.Find(SECBUFFER_DATA);
        bytes += plain;
        KeepLast(message.Find(SECBUFFER_EXTRA).size());
        if (!plain.empty())
            return AudioError::None;
    }
}

} // namespace

// The plain connection is moved into the secure one. If Open fails, both are closed and the
// caller's pointer is left empty.
AudioError Secure(const std::string& host, const Patience& patience, std::unique_ptr<Connection>& connection)
{
    if (!Security().IsComplete())
        return AudioError::Untrusted;
    auto secure = std::make_unique<TlsConnection>(std::move(connection), Utf8ToWide(host));
    const AudioError error = secure->Open(patience);
    if (error == AudioError::None)
        connection = std::move(secure);
    return error;
}

} // namespace ovra::audio
