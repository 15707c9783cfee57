#pragma once
// The connect request: what a client hands its provider to identify itself, and what a host reads
// from a joining client. 664 bytes, little-endian; four-character codes are 32-bit values with the
// first character in the most significant byte.
//
// It carries no machine identifier and no built-in key: the player's name, the player's session
// info (the seat a player of a saved game takes again), and a game password the player may set in
// the network settings (empty unless set). Neither the name nor the password is ever logged.

#include <array>
#include <cstdint>
#include <span>

#include "base/type_code.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

inline constexpr std::uint32_t kConnectRequestBytes = 664;
inline constexpr std::uint32_t kConnectTextBytes = 256;
// The text field holds the name in its first half and the session info (a length byte, then its
// bytes) in its second.
inline constexpr std::uint32_t kConnectNameBytes = 128;
inline constexpr std::uint32_t kConnectSessionInfoBytes = 8;
inline constexpr std::uint32_t kConnectPasswordBytes = 64;

struct ConnectRequest {
    TypeCode locale = 0;
    // The build, the largest message this client takes, the protocol revision and 0: a host
    // refuses a client whose build differs, since lock-step needs the same code on every side.
    std::array<std::uint32_t, 4> systemValues{};
    // The player's name, terminated within the field.
    std::array<char, kConnectNameBytes> playerName{};
    std::uint8_t sessionInfoLength = 0;
    std::array<std::uint8_t, kConnectSessionInfoBytes> sessionInfo{};
    std::uint32_t passwordLength = 0;
    std::array<std::uint8_t, kConnectPasswordBytes> password{};
};

// The request of this client: the locale, the player's name, the password and the session info
// (at most 8 bytes kept).
ConnectRequest MakeConnectRequest(TypeCode locale, const char* playerName,
                                  std::span<const std::uint8_t> password,
                                  std::span<const std::uint8_t> sessionInfo = {});
bool WriteConnectRequest(const ConnectRequest& request, platform::objects::MemoryStream& out);
// False for anything but exactly one request of this product and version whose texts are
// terminated and whose password and session info lengths fit.
bool ReadConnectRequest(std::span<const std::uint8_t> bytes, ConnectRequest& out);

}  // namespace tessera
