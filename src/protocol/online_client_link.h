#pragma once
// A client's connection to the online service: TCP to the service's address, TLS that accepts only
// the pinned certificate, and the frames both ways. Non-blocking: Pump moves what the socket lets
// it; Wait blocks for tools and tests that want an answer before they go on.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "protocol/online_frame.h"
#include "protocol/tls_link.h"

namespace tessera::protocol {

class OnlineClientLink {
  public:
    // Starts connecting (numeric IPv4 address); null with the reason when it cannot even start.
    static std::unique_ptr<OnlineClientLink> Connect(const std::string& address, std::uint16_t port,
                                                     const std::string& pinnedFingerprint,
                                                     std::string& error);
    ~OnlineClientLink();

    // Sends a request under the next request number and the session token; answers the number.
    std::uint32_t Send(const OnlineMessage& message);
    // Sends bytes as they stand: for tests that play a misbehaving client.
    void SendRaw(std::span<const std::uint8_t> bytes);
    // Moves bytes; false once the link is down (Error says why).
    bool Pump();
    // The next frame that arrived, if any.
    std::optional<DecodedFrame> Next();
    // Pumps until a frame arrives or the time runs out.
    std::optional<DecodedFrame> Wait(int timeoutMs);
    // Pumps until the answer to the request arrives (events that come first are kept for Next).
    std::optional<OnlineMessage> WaitAnswer(std::uint32_t requestNumber, int timeoutMs);

    // The login's token, sent with every later message.
    void SetToken(const SessionToken& token) { token_ = token; }
    bool Open() const { return tls_ && tls_->GetState() != TlsLink::State::kClosed; }
    bool Ready() const { return tls_ && tls_->GetState() == TlsLink::State::kOpen; }
    std::string Error() const;
    int Socket() const { return tls_ ? tls_->Socket() : -1; }

  private:
    OnlineClientLink() = default;

    std::unique_ptr<TlsContext> context_;
    std::unique_ptr<TlsLink> tls_;
    FrameSplitter splitter_;
    std::deque<DecodedFrame> arrived_;
    SessionToken token_{};
    std::uint32_t nextRequest_ = 1;
    std::string error_;
};

}  // namespace tessera::protocol
