#pragma once
// TLS over a non-blocking TCP socket, for the online service and its clients. The service proves
// itself with its certificate; a client trusts exactly the certificate whose SHA-256 fingerprint it
// was given (the pin in its settings), so a self-signed service certificate is checked, never taken
// on trust, and a client without a pin does not connect.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace tessera::protocol {

class TlsContext {
  public:
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    // The service's side, with its certificate and key (PEM files); null with the reason.
    static std::unique_ptr<TlsContext> ForServer(const std::string& certificatePath,
                                                 const std::string& keyPath, std::string& error);
    // A client's side that accepts only the certificate of this fingerprint (64 hex digits, colons
    // and case ignored); null when the pin does not read.
    static std::unique_ptr<TlsContext> ForClient(const std::string& pinnedFingerprint, std::string& error);

    SSL_CTX* Handle() const { return context_; }
    bool IsServer() const { return server_; }
    const std::vector<std::uint8_t>& Pin() const { return pin_; }

  private:
    TlsContext(SSL_CTX* context, bool server) : context_(context), server_(server) {}
    SSL_CTX* context_;
    bool server_;
    std::vector<std::uint8_t> pin_;
};

// One TLS connection over a socket it owns. Everything is non-blocking: Pump moves bytes in both
// directions as far as the socket lets it and reports whether the link still stands.
class TlsLink {
  public:
    enum class State : std::uint8_t { kHandshake, kOpen, kClosed };

    // Takes the socket (closed with the link); the socket must be non-blocking.
    TlsLink(const TlsContext& context, int socket);
    ~TlsLink();
    TlsLink(const TlsLink&) = delete;
    TlsLink& operator=(const TlsLink&) = delete;

    // Advances the handshake, sends what is queued and reads what arrived into Received().
    State Pump();
    State GetState() const { return state_; }
    // Queues bytes; they go out as Pump can send them.
    void Queue(std::span<const std::uint8_t> bytes);
    std::size_t QueuedBytes() const { return output_.size(); }
    // What arrived since it was last taken.
    std::vector<std::uint8_t> TakeReceived();
    int Socket() const { return socket_; }
    // Why the link closed (empty while it stands, or after a clean close by the peer).
    const std::string& Error() const { return error_; }
    // True when Pump needs the socket to be writable to go on.
    bool WantsWrite() const { return !output_.empty() || wantWrite_; }
    void Close();

  private:
    void Fail(const std::string& why);
    bool CheckPin();

    const TlsContext& context_;
    int socket_;
    SSL* ssl_ = nullptr;
    State state_ = State::kHandshake;
    std::vector<std::uint8_t> output_;
    std::vector<std::uint8_t> received_;
    bool wantWrite_ = false;
    std::string error_;
};

// The SHA-256 fingerprint of a PEM certificate file, as 64 lower-case hex digits; empty when the
// file does not read.
std::string CertificateFingerprint(const std::string& certificatePath);
// Makes a self-signed certificate and its key (P-256) for the host name, each file written whole
// (temporary file, then rename; the key readable by its owner only). False with the reason.
bool WriteSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath,
                                const std::string& hostName, std::string& error);

}  // namespace tessera::protocol
