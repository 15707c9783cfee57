/*
 * Builds, writes and reads the fixed 664-byte block that opens a connection. Each field is written
 * at its full size whatever its length says, so every offset is constant: the system values start
 * at 20, the text field at 36, three zero words at 292, the password length at 304, the password
 * at 308, the marker at 372 and the two fixed texts at 376 and 408. WriteConnectRequest and
 * ReadConnectRequest must change together, since each spells out this order by itself.
 */
#include "net/connect_request.h"

#include <algorithm>
#include <cstring>

#include "base/game_utilities.h"
#include "net/net_limits.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

namespace {

constexpr TypeCode kMakerTag = CodeFromString("DRAV");
constexpr TypeCode kPlatformTag = CodeFromString("IX86");
constexpr TypeCode kProductTag = CodeFromString("QRLX");
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kProtocolRevision = 1;
constexpr std::uint32_t kBlockMarker = 12;
constexpr std::uint32_t kFirstTextBytes = 32;
constexpr std::uint32_t kSecondTextBytes = 256;
constexpr const char* kFirstText = "Tessera";
constexpr const char* kSecondText = "network game";

// The size must be from 1 to kSecondTextBytes, the room in the buffer. Copying at most size - 1
// characters into a zeroed buffer leaves the last byte 0, so a long text is cut but still
// terminated.
bool WriteFixedText(MemoryStream& out, const char* text, std::uint32_t size) {
    std::array<char, kSecondTextBytes> field{};
    std::strncpy(field.data(), text, size - 1);
    return out.WriteBytes(field.data(), size);
}

bool Terminated(std::span<const std::uint8_t> field) {
    return std::find(field.begin(), field.end(), 0) != field.end();
}

}  // namespace

ConnectRequest MakeConnectRequest(TypeCode locale, const char* playerName,
                                  std::span<const std::uint8_t> password,
                                  std::span<const std::uint8_t> sessionInfo) {
    ConnectRequest request;
    request.locale = locale;
    request.systemValues = {static_cast<std::uint32_t>(kBuildNumber), net_limits::kMaxMessageBytes,
                            kProtocolRevision, 0};
    // A null name leaves the field empty. At most 127 characters are copied, and the zeroed last
    // byte ends the name.
    if (playerName) std::strncpy(request.playerName.data(), playerName, request.playerName.size() - 1);
    // Longer input is cut without notice, and the length tells what was kept: a password of 70
    // bytes gives 64.
    request.passwordLength = static_cast<std::uint32_t>(std::min<std::size_t>(password.size(), kConnectPasswordBytes));
    std::copy_n(password.begin(), request.passwordLength, request.password.begin());
    request.sessionInfoLength =
        static_cast<std::uint8_t>(std::min<std::size_t>(sessionInfo.size(), kConnectSessionInfoBytes));
    std::copy_n(sessionInfo.begin(), request.sessionInfoLength, request.sessionInfo.begin());
    return request;
}

bool WriteConnectRequest(const ConnectRequest& request, MemoryStream& out) {
    bool ok = out.WriteUInt32(kMakerTag) && out.WriteUInt32(kPlatformTag) && out.WriteUInt32(kProductTag) &&
              out.WriteUInt32(kVersion) && out.WriteUInt32(request.locale);
    // After a failed write nothing more is written, but the bytes before it may remain in the
    // stream.
    for (const std::uint32_t value : request.systemValues) ok = ok && out.WriteUInt32(value);
    ok = ok && out.WriteBytes(request.playerName.data(), kConnectNameBytes) &&
         out.WriteUInt8(request.sessionInfoLength) &&
         out.WriteBytes(request.sessionInfo.data(), kConnectSessionInfoBytes) &&
         out.WriteZeroBytes(kConnectTextBytes - kConnectNameBytes - 1 - kConnectSessionInfoBytes) &&
         out.WriteZeroBytes(12) && out.WriteUInt32(request.passwordLength) &&
         out.WriteBytes(request.password.data(), kConnectPasswordBytes) && out.WriteUInt32(kBlockMarker) &&
         WriteFixedText(out, kFirstText, kFirstTextBytes) &&
         WriteFixedText(out, kSecondText, kSecondTextBytes);
    return ok;
}

bool ReadConnectRequest(std::span<const std::uint8_t> bytes, ConnectRequest& out) {
    // With the size fixed here, the subspans taken below at constant offsets stay inside the
    // bytes.
    if (bytes.size() != kConnectRequestBytes) return false;
    MemoryStream in(bytes.data(), kConnectRequestBytes);
    if (in.ReadUInt32() != kMakerTag || in.ReadUInt32() != kPlatformTag || in.ReadUInt32() != kProductTag ||
        in.ReadUInt32() != kVersion)
        return false;
    ConnectRequest request;
    request.locale = in.ReadUInt32();
    // These values are handed on as read; comparing the build is left to the caller.
    for (std::uint32_t& value : request.systemValues) value = in.ReadUInt32();
    const std::span<const std::uint8_t> name = bytes.subspan(in.Position(), kConnectNameBytes);
    if (!Terminated(name)) return false;
    in.ReadBytes(request.playerName.data(), kConnectNameBytes);
    request.sessionInfoLength = in.ReadUInt8();
    if (request.sessionInfoLength > kConnectSessionInfoBytes) return false;
    in.ReadBytes(request.sessionInfo.data(), kConnectSessionInfoBytes);
    // The 119 padding bytes are passed over without a check, unlike the zero words that follow.
    in.ReadBytes(nullptr, kConnectTextBytes - kConnectNameBytes - 1 - kConnectSessionInfoBytes);
    for (int n = 0; n < 3; ++n) {
        if (in.ReadUInt32() != 0) return false;
    }
    request.passwordLength = in.ReadUInt32();
    if (request.passwordLength > kConnectPasswordBytes) return false;
    in.ReadBytes(request.password.data(), kConnectPasswordBytes);
    if (in.ReadUInt32() != kBlockMarker) return false;
    // Only a terminator is asked of the two fixed texts; their wording is not compared.
    if (!Terminated(bytes.subspan(in.Position(), kFirstTextBytes)) ||
        !Terminated(bytes.subspan(in.Position() + kFirstTextBytes, kSecondTextBytes)))
        return false;
    in.ReadBytes(nullptr, kFirstTextBytes + kSecondTextBytes);
    if (in.Failed() || !in.AtEnd()) return false;
    // The caller's request is written only here, so a refusal leaves it as it was.
    out = request;
    return true;
}

}  // namespace tessera
