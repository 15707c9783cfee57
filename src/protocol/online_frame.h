#pragma once
// The online service's frames: {u32 length L, u16 protocol version, u16 message type, u32 request
// number, 16-byte session token, L - 24 bytes of the message's fields}. L counts the bytes after
// the length word and may not pass kMaxFrameBytes. A client numbers its requests and the service
// answers with the same number (events carry 0); the token is the one the login gave (zero before
// it), and the service checks it on every message that needs a login.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/online_messages.h"

namespace tessera::protocol {

inline constexpr std::uint16_t kProtocolVersion = 1;
inline constexpr std::uint32_t kFrameHeaderBytes = 28;
inline constexpr std::uint32_t kMaxFrameBytes = 64 * 1024;
inline constexpr std::size_t kSessionTokenBytes = 16;
using SessionToken = std::array<std::uint8_t, kSessionTokenBytes>;

struct FrameHeader {
    std::uint16_t version = kProtocolVersion;
    std::uint16_t type = 0;
    std::uint32_t requestNumber = 0;
    SessionToken token{};
};

std::vector<std::uint8_t> EncodeFrame(const OnlineMessage& message, std::uint32_t requestNumber,
                                      const SessionToken& token);

// Why a frame was refused.
enum class FrameError : std::uint8_t {
    kNone,
    kTooShort,
    kTooLong,
    kVersion,
    kUnknownType,
    kBadFields,
};
const char* FrameErrorText(FrameError error);

struct DecodedFrame {
    FrameHeader header;
    std::optional<OnlineMessage> message;
    FrameError error = FrameError::kNone;
};

// One whole frame, length word included. The header is filled as far as it reads, so a refusal
// can be answered with the request's number.
DecodedFrame DecodeFrame(std::span<const std::uint8_t> frame);

// Cuts a byte stream into frames. A length beyond kMaxFrameBytes or below the header is an error
// that ends the stream: nothing after it can be trusted to start a frame.
class FrameSplitter {
  public:
    void Append(std::span<const std::uint8_t> bytes);
    // The next whole frame (length word included), or nothing yet.
    std::optional<std::vector<std::uint8_t>> Next();
    bool Broken() const { return broken_; }
    std::size_t Buffered() const { return buffer_.size() - start_; }

  private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

}  // namespace tessera::protocol
