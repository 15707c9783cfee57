/*
 * Runs TLS over a socket the caller drives, and makes, stores and fingerprints certificates. A
 * TlsContext holds the settings of one role, server or client, and a TlsLink uses it for a single
 * connection. Bytes given to Queue wait in output_ until Pump has finished the handshake and, on a
 * client, matched the certificate with the pin; Pump then also gathers incoming bytes for
 * TakeReceived. A link error goes through Fail, which keeps the first reason and closes the link
 * for good.
 */
#include "protocol/tls_link.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace tessera::protocol {

namespace {

// A write to a connection the peer has closed raises SIGPIPE, whose default ends the process: a
// broken network must be an error of the link, not the end of the game. The signal is held back
// for this thread while the link writes, and one it raised is taken away before it is let through;
// the process's own handling of the signal is left as it is.
class HeldBrokenPipe {
  public:
    // Notes whether a SIGPIPE was already pending before blocking it, so the destructor can tell
    // an older one, which it leaves, from one raised meanwhile.
    HeldBrokenPipe() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    }
    ~HeldBrokenPipe() {
        sigset_t pending;
        sigpending(&pending);
        // The signal is taken while still blocked, as restoring the mask first would deliver it.
        // The zero timeout makes sigtimedwait return at once.
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{0, 0};
            sigtimedwait(&pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldBrokenPipe(const HeldBrokenPipe&) = delete;
    HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;

  private:
    sigset_t previous_{};
    bool wasPending_ = false;
};

// Returns the oldest queued error and drops the rest, so that a later SSL_get_error, which looks
// at the same queue, is not misled by them.
std::string LastSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "no detail";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

std::string HexOf(const unsigned char* bytes, const unsigned length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 15]);
    }
    return hex;
}

// Hashes the whole encoded certificate, so a renewed one has another fingerprint even with the
// same key. Empty on failure.
std::vector<std::uint8_t> FingerprintOf(X509* certificate) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return {};
    return {digest, digest + length};
}

// Reads 64 hex digits, skipping colons and spaces; empty when the text is not one.
std::vector<std::uint8_t> ParseFingerprint(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of a pair, or -1 between pairs: 'a' then '1' gives 10 << 4 | 1 = 161.
    int high = -1;
    for (const char c : text) {
        if (c == ':' || c == ' ') continue;
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return {};
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    // Refuses a leftover half pair and a length other than a SHA-256 digest's; CheckPin compares
    // 32 bytes and relies on this.
    if (high >= 0 || bytes.size() != 32) return {};
    return bytes;
}

// Writes the text whole: a temporary file in the same folder, then renamed over the name.
bool WriteFileWhole(const std::string& path, const std::string& text, const mode_t mode, std::string& error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = "cannot write " + temporary;
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The data is flushed to disk before the rename, so that a crash does not leave the name on a
    // file with missing content.
    const bool written = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Runs a PEM writer into memory and copies the text out before BIO_free releases the buffer that
// data points into. An empty result means failure.
template <class Write>
std::string PemOf(Write write) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr) return {};
    std::string text;
    if (write(bio) == 1) {
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        if (length > 0) text.assign(data, static_cast<std::size_t>(length));
    }
    BIO_free(bio);
    return text;
}

}  // namespace

TlsContext::~TlsContext() {
    SSL_CTX_free(context_);
}

std::unique_ptr<TlsContext> TlsContext::ForServer(const std::string& certificatePath,
                                                  const std::string& keyPath, std::string& error) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr) {
        error = LastSslError();
        return nullptr;
    }
    // The result owns the context from here on, so the failure return below frees it.
    std::unique_ptr<TlsContext> result(new TlsContext(context, true));
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(context, certificatePath.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, keyPath.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        error = "certificate " + certificatePath + " or key " + keyPath + ": " + LastSslError();
        return nullptr;
    }
    return result;
}

std::unique_ptr<TlsContext> TlsContext::ForClient(const std::string& pinnedFingerprint, std::string& error) {
    std::vector<std::uint8_t> pin = ParseFingerprint(pinnedFingerprint);
    if (pin.empty()) {
        error = "the service's certificate fingerprint is not set or not 64 hex digits";
        return nullptr;
    }
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr) {
        error = LastSslError();
        return nullptr;
    }
    std::unique_ptr<TlsContext> result(new TlsContext(context, false));
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // The chain is not judged by authorities: the pin alone decides, once the handshake is done
    // and before a byte of ours is sent.
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    result->pin_ = std::move(pin);
    return result;
}

// Takes over the socket: Close closes it, also when setup fails here. It should be non-blocking,
// as Pump goes on until OpenSSL reports that it would have to wait.
TlsLink::TlsLink(const TlsContext& context, const int socket) : context_(context), socket_(socket) {
    ssl_ = SSL_new(context.Handle());
    if (ssl_ == nullptr || SSL_set_fd(ssl_, socket) != 1) {
        Fail("cannot make a TLS connection: " + LastSslError());
        return;
    }
    // Partial writes let Pump drop what was sent piece by piece. A retried write may come from
    // another address, since Queue can reallocate output_ in between.
    SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (context.IsServer()) {
        SSL_set_accept_state(ssl_);
    } else {
        SSL_set_connect_state(ssl_);
    }
}

TlsLink::~TlsLink() {
    Close();
}

// Can be called repeatedly. The close notice is sent from kOpen alone, as before that no handshake
// has finished. SSL_set_fd leaves the socket with its owner, so SSL_free does not close it and
// that is done here.
void TlsLink::Close() {
    if (ssl_ != nullptr) {
        if (state_ == State::kOpen) {
            const HeldBrokenPipe held;
            SSL_shutdown(ssl_);
        }
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    state_ = State::kClosed;
}

void TlsLink::Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    Close();
}

// A server asks for no client certificate, so it has nothing to compare. SSL_get1_peer_certificate
// hands over a reference, which must be freed here.
bool TlsLink::CheckPin() {
    if (context_.IsServer()) return true;
    X509* certificate = SSL_get1_peer_certificate(ssl_);
    if (certificate == nullptr) return false;
    const std::vector<std::uint8_t> fingerprint = FingerprintOf(certificate);
    X509_free(certificate);
    return !fingerprint.empty() && CRYPTO_memcmp(fingerprint.data(), context_.Pin().data(), 32) == 0;
}

// Takes the link as far as it goes without waiting: handshake, then output, then input. It has to
// be called again when the socket is ready; wantWrite_ tells whether it stopped for room to send.
TlsLink::State TlsLink::Pump() {
    if (state_ == State::kClosed) return state_;
    const HeldBrokenPipe held;
    wantWrite_ = false;
    if (state_ == State::kHandshake) {
        const int result = SSL_do_handshake(ssl_);
        if (result != 1) {
            const int reason = SSL_get_error(ssl_, result);
            if (reason == SSL_ERROR_WANT_READ) return state_;
            if (reason == SSL_ERROR_WANT_WRITE) {
                wantWrite_ = true;
                return state_;
            }
            Fail("TLS handshake failed: " + LastSslError());
            return state_;
        }
        // Checked before kOpen is set and output_ is touched, so queued bytes do not go to a
        // server with another certificate.
        if (!CheckPin()) {
            Fail("the service's certificate is not the pinned one");
            return state_;
        }
        state_ = State::kOpen;
    }
    while (!output_.empty()) {
        const int n = SSL_write(ssl_, output_.data(), static_cast<int>(output_.size()));
        if (n <= 0) {
            const int reason = SSL_get_error(ssl_, n);
            // Neither is a failure: the unsent rest stays in output_ for the next Pump. A write
            // can also wait for input when TLS itself needs a message from the peer.
            if (reason == SSL_ERROR_WANT_WRITE || reason == SSL_ERROR_WANT_READ) {
                wantWrite_ = reason == SSL_ERROR_WANT_WRITE;
                break;
            }
            Fail("TLS write failed: " + LastSslError());
            return state_;
        }
        output_.erase(output_.begin(), output_.begin() + n);
    }
    std::uint8_t buffer[16384];
    // Reads until OpenSSL has nothing more, because it may hold decrypted bytes that waiting on
    // the socket would not show.
    for (;;) {
        const int n = SSL_read(ssl_, buffer, sizeof buffer);
        if (n > 0) {
            received_.insert(received_.end(), buffer, buffer + n);
            continue;
        }
        const int reason = SSL_get_error(ssl_, n);
        if (reason == SSL_ERROR_WANT_READ) break;
        if (reason == SSL_ERROR_WANT_WRITE) {
            wantWrite_ = true;
            break;
        }
        // The peer ended the TLS session properly, so error_ stays empty; an end without its close
        // notice counts as a lost connection.
        if (reason == SSL_ERROR_ZERO_RETURN) {
            Close();
        } else {
            Fail("connection lost");
        }
        break;
    }
    return state_;
}

void TlsLink::Queue(const std::span<const std::uint8_t> bytes) {
    if (state_ == State::kClosed) return;
    output_.insert(output_.end(), bytes.begin(), bytes.end());
}

// Close does not clear received_, so bytes that came before the end can still be taken.
std::vector<std::uint8_t> TlsLink::TakeReceived() {
    std::vector<std::uint8_t> taken;
    taken.swap(received_);
    return taken;
}

// Gives 64 digits that ParseFingerprint accepts, or an empty string on failure. Of a chain file
// the first certificate is read, the same one ForServer presents.
std::string CertificateFingerprint(const std::string& certificatePath) {
    FILE* file = std::fopen(certificatePath.c_str(), "rb");
    if (file == nullptr) return {};
    X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (certificate == nullptr) return {};
    const std::vector<std::uint8_t> fingerprint = FingerprintOf(certificate);
    X509_free(certificate);
    return HexOf(fingerprint.data(), static_cast<unsigned>(fingerprint.size()));
}

bool WriteSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath,
                                const std::string& hostName, std::string& error) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (key == nullptr) {
        error = "cannot make a key: " + LastSslError();
        return false;
    }
    X509* certificate = X509_new();
    // Carries success through the steps, so that one place frees key and certificate on both
    // outcomes.
    bool made = certificate != nullptr;
    if (made) {
        X509_set_version(certificate, 2);
        std::uint8_t serial[16];
        FILE* random = std::fopen("/dev/urandom", "rb");
        made = random != nullptr && std::fread(serial, 1, sizeof serial, random) == sizeof serial;
        if (random != nullptr) std::fclose(random);
        // Clearing the top bit keeps the serial below 2^127, so its signed encoding fits in 16
        // bytes.
        serial[0] &= 0x7F;
        BIGNUM* number = made ? BN_bin2bn(serial, sizeof serial, nullptr) : nullptr;
        made = number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)) != nullptr;
        BN_free(number);
    }
    if (made) {
        // Starts a minute back for clocks that run slightly behind, and ends after 3650 days, or
        // 315,360,000 seconds.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 10L * 365 * 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(hostName.c_str()), -1, -1, 0);
        // Self-signed: issuer and subject are the same, and its own key signs. Signing comes last
        // because it covers the fields set above.
        X509_set_issuer_name(certificate, name);
        made = X509_sign(certificate, key, EVP_sha256()) > 0;
    }
    std::string keyPem, certificatePem;
    if (made) {
        keyPem = PemOf([key](BIO* bio) {
            return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        });
        certificatePem = PemOf([certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
        made = !keyPem.empty() && !certificatePem.empty();
    }
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!made) {
        error = "cannot make a certificate: " + LastSslError();
        return false;
    }
    // The key's mode admits its owner alone. The certificate is written once the key is in place.
    return WriteFileWhole(keyPath, keyPem, 0600, error) &&
           WriteFileWhole(certificatePath, certificatePem, 0644, error);
}

}  // namespace tessera::protocol
