#pragma once
// A game that a host announces on the local network: one datagram a second while it takes
// players, and one saying it is gone when it stops. Every datagram is a peer's word: it is read
// whole and exactly, or not at all.
//
// Layout (little-endian): "TLAN", u8 version (1), u8 kind (1 open, 2 gone), u32 game id,
// u16 TCP port, u32 taken places, u32 total places, 184-byte game entry.
// The host's address is the datagram's sender, never a field of it.

#include <cstdint>
#include <span>
#include <vector>

#include "net/session_message.h"

namespace tessera {

enum class LanAdvertKind : std::uint8_t { kOpen = 1, kGone = 2 };

struct LanGameAdvert {
    LanAdvertKind kind = LanAdvertKind::kOpen;
    std::uint32_t gameId = 0;
    std::uint16_t port = 0;
    std::uint32_t taken = 0;
    std::uint32_t total = 0;
    GameDescription entry;
    friend bool operator==(const LanGameAdvert&, const LanGameAdvert&) = default;
};

inline constexpr std::size_t kLanAdvertBytes = 4 + 1 + 1 + 4 + 2 + 4 + 4 + kGameDescriptionBytes;

std::vector<std::uint8_t> EncodeLanGameAdvert(const LanGameAdvert& advert);
// False for a datagram of another size, magic, version or kind, or port 0; the entry's texts
// keep their terminators whatever was sent.
bool DecodeLanGameAdvert(std::span<const std::uint8_t> bytes, LanGameAdvert& out);

}  // namespace tessera
