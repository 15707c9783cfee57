/*
 * Runs the client's end of the service connection over one non-blocking socket. Connect sets up
 * the TLS context and the socket, and Pump then turns received bytes into decoded frames at the
 * back of arrived_. Next, Wait and WaitAnswer all take from that one queue, so a frame handed out
 * by one is gone for the others. Nothing here runs in the background: bytes are taken from the TLS
 * link only inside Pump, called directly or by a wait.
 */
#include "protocol/online_client_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace tessera::protocol {

std::unique_ptr<OnlineClientLink> OnlineClientLink::Connect(const std::string& address,
                                                            const std::uint16_t port,
                                                            const std::string& pinnedFingerprint,
                                                            std::string& error) {
    std::unique_ptr<OnlineClientLink> link(new OnlineClientLink());
    // The context comes before the socket, so a failure here has no descriptor to close. The link
    // keeps it in a member declared ahead of tls_, so tls_, which is built on a reference to it,
    // is destroyed first.
    link->context_ = TlsContext::ForClient(pinnedFingerprint, error);
    if (!link->context_) return nullptr;
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return nullptr;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = "no socket";
        return nullptr;
    }
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // A non-blocking connect normally fails with EINPROGRESS, so a returned link may still be
    // connecting.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        error = "cannot connect to " + address + ":" + std::to_string(port);
        return nullptr;
    }
    link->tls_ = std::make_unique<TlsLink>(*link->context_, fd);
    return link;
}

OnlineClientLink::~OnlineClientLink() = default;

std::string OnlineClientLink::Error() const {
    if (!error_.empty()) return error_;
    return tls_ ? tls_->Error() : std::string("not connected");
}

std::uint32_t OnlineClientLink::Send(const OnlineMessage& message) {
    const std::uint32_t number = nextRequest_++;
    if (tls_) tls_->Queue(EncodeFrame(message, number, token_));
    return number;
}

void OnlineClientLink::SendRaw(const std::span<const std::uint8_t> bytes) {
    if (tls_) tls_->Queue(bytes);
}

bool OnlineClientLink::Pump() {
    // Frames that arrived before the link went down stay in arrived_ and can still be taken after
    // this returns false.
    if (!tls_ || tls_->GetState() == TlsLink::State::kClosed) return false;
    tls_->Pump();
    const std::vector<std::uint8_t> received = tls_->TakeReceived();
    if (!received.empty()) {
        splitter_.Append(received);
        while (auto frame = splitter_.Next()) arrived_.push_back(DecodeFrame(*frame));
        if (splitter_.Broken()) {
            error_ = "the service sent a frame beyond the bound";
            tls_->Close();
        }
    }
    return tls_->GetState() != TlsLink::State::kClosed;
}

std::optional<DecodedFrame> OnlineClientLink::Next() {
    if (arrived_.empty()) return std::nullopt;
    DecodedFrame frame = std::move(arrived_.front());
    arrived_.pop_front();
    return frame;
}

std::optional<DecodedFrame> OnlineClientLink::Wait(const int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!arrived_.empty()) return Next();
        // A last pump may have brought frames along with the close, so the queue is tried once
        // more.
        if (!Pump()) return Next();
        if (!arrived_.empty()) return Next();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        // POLLOUT is asked for only while the TLS link has something to write; a socket that is
        // idle is nearly always writable, and the loop would spin. Sleeps are capped at 50 ms:
        // with 120 ms left and a quiet socket they last about 50, 50 and 20.
        pollfd polled{tls_->Socket(), static_cast<short>(POLLIN | (tls_->WantsWrite() ? POLLOUT : 0)), 0};
        ::poll(&polled, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

std::optional<OnlineMessage> OnlineClientLink::WaitAnswer(const std::uint32_t requestNumber,
                                                          const int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::deque<DecodedFrame> kept;
    std::optional<OnlineMessage> answer;
    while (!answer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        auto frame = Wait(static_cast<int>(left.count()));
        if (!frame) {
            if (!Open()) break;
            continue;
        }
        // A frame with the right number that failed to decode has no message, so it is kept like
        // an event and the wait goes on.
        if (frame->header.requestNumber == requestNumber && frame->message) {
            answer = std::move(frame->message);
        } else {
            kept.push_back(std::move(*frame));
        }
    }
    // The events that came first stay in order, ahead of what arrived since.
    while (!kept.empty()) {
        // Working from the back keeps the order: kept A, B before a queued C gives A, B, C.
        arrived_.push_front(std::move(kept.back()));
        kept.pop_back();
    }
    return answer;
}

}  // namespace tessera::protocol
