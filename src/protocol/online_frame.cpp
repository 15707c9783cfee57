/*
 * Translates between messages and the byte frames that carry them. EncodeFrame and DecodeFrame go
 * through the header in the same order and leave the rest to the message's own Fields, so the two
 * directions share one field list. FrameSplitter sits ahead of DecodeFrame on a stream: it looks
 * only at the length word and passes on whole frames. Type numbers are resolved by walking the
 * alternatives of OnlineMessage, so a message missing from that variant cannot be decoded.
 */
#include "protocol/online_frame.h"

#include <utility>

#include "protocol/wire_codec.h"

namespace tessera::protocol {

namespace {

// Reads the message of the type into the variant; false for a type no message has.
template <std::size_t I = 0>
bool ReadMessage(const std::uint16_t type, WireReader& in, std::optional<OnlineMessage>& out) {
    if constexpr (I == std::variant_size_v<OnlineMessage>) {
        return false;
    } else {
        using Alternative = std::variant_alternative_t<I, OnlineMessage>;
        if (Alternative::kType != type) return ReadMessage<I + 1>(type, in, out);
        Alternative message;
        // Fields reports nothing back, so true means only that the type is known; DecodeFrame must
        // still ask the reader whether the fields were read.
        Alternative::Fields(in, message);
        out = std::move(message);
        return true;
    }
}

template <std::size_t I = 0>
constexpr bool HasType(const std::uint16_t type) {
    if constexpr (I == std::variant_size_v<OnlineMessage>) {
        return false;
    } else {
        return std::variant_alternative_t<I, OnlineMessage>::kType == type || HasType<I + 1>(type);
    }
}

}  // namespace

std::uint16_t MessageType(const OnlineMessage& message) {
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kType; }, message);
}

bool IsOpenRequest(const std::uint16_t type) {
    return type == Hello::kType || type == CreateAccount::kType || type == LogIn::kType ||
           type == CheckAccount::kType || type == ChangePassword::kType || type == FetchFile::kType ||
           type == ResumeGame::kType;
}

// Relies on requests being numbered below 100 and answers from 100 up. So 121 is true, 122 is
// false because no message has it, and GameData (22) is false.
bool IsServiceMessage(const std::uint16_t type) {
    // GameData goes both ways.
    return type >= StatusReply::kType && HasType(type);
}

std::vector<std::uint8_t> EncodeFrame(const OnlineMessage& message, const std::uint32_t requestNumber,
                                      const SessionToken& token) {
    WireWriter out;
    // Holds the place of the length, which is known only once the fields are written. A LogIn of
    // "alice" and "secret" takes 28 + 7 + 8 = 43 bytes, so 39 is written here at the end.
    out.U32(0);
    out.U16(kProtocolVersion);
    out.U16(MessageType(message));
    out.U32(requestNumber);
    out.Fixed(token);
    std::visit([&out](const auto& m) { std::decay_t<decltype(m)>::Fields(out, m); }, message);
    const std::size_t length = out.Data().size() - 4;
    out.Overwrite32(0, static_cast<std::uint32_t>(length));
    return out.Take();
}

const char* FrameErrorText(const FrameError error) {
    switch (error) {
        case FrameError::kNone:
            return "none";
        case FrameError::kTooShort:
            return "frame shorter than its header";
        case FrameError::kTooLong:
            return "frame longer than allowed";
        case FrameError::kVersion:
            return "unknown protocol version";
        case FrameError::kUnknownType:
            return "unknown message type";
        case FrameError::kBadFields:
            return "fields do not read";
    }
    return "?";
}

DecodedFrame DecodeFrame(const std::span<const std::uint8_t> frame) {
    DecodedFrame decoded;
    WireReader in(frame);
    std::uint32_t length = 0;
    in.U32(length);
    in.U16(decoded.header.version);
    in.U16(decoded.header.type);
    in.U32(decoded.header.requestNumber);
    in.Fixed(decoded.header.token);
    // The sum is 32 bits wide and wraps for the largest lengths, but then gives at most 3, which
    // no frame with a whole header can equal.
    if (in.Failed() || length + 4u != frame.size()) {
        // The reason follows the real size, not the claimed one: 43 bytes claiming 9999 are too
        // short.
        decoded.error = frame.size() > kMaxFrameBytes + 4u ? FrameError::kTooLong : FrameError::kTooShort;
        return decoded;
    }
    if (length > kMaxFrameBytes) {
        decoded.error = FrameError::kTooLong;
        return decoded;
    }
    if (decoded.header.version != kProtocolVersion) {
        decoded.error = FrameError::kVersion;
        return decoded;
    }
    std::optional<OnlineMessage> message;
    if (!ReadMessage(decoded.header.type, in, message)) {
        decoded.error = FrameError::kUnknownType;
        return decoded;
    }
    // Bytes left over after the last field are refused just like missing ones.
    if (in.Failed() || !in.AtEnd()) {
        decoded.error = FrameError::kBadFields;
        return decoded;
    }
    decoded.message = std::move(message);
    return decoded;
}

void FrameSplitter::Append(const std::span<const std::uint8_t> bytes) {
    if (broken_) return;
    // Drop what was handed out before growing, so the buffer holds at most one frame and a read.
    if (start_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> FrameSplitter::Next() {
    if (broken_ || Buffered() < 4) return std::nullopt;
    std::uint32_t length = 0;
    // The length is sent low byte first: 27 00 00 00 in hex is 39.
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(buffer_[start_ + i]) << (8 * i);
    // Checked before the body is waited for, so an oversized length never makes the buffer fill
    // up. The smallest length accepted is 24, a header without fields.
    if (length > kMaxFrameBytes || length + 4u < kFrameHeaderBytes) {
        broken_ = true;
        return std::nullopt;
    }
    if (Buffered() < length + 4u) return std::nullopt;
    const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
    std::vector<std::uint8_t> frame(first, first + static_cast<std::ptrdiff_t>(length + 4u));
    // Only the start moves, so taking several frames from one read shifts no bytes; the next
    // Append drops them.
    start_ += length + 4u;
    return frame;
}

}  // namespace tessera::protocol
