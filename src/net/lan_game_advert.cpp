/*
 * Converts an advert to its fixed-size datagram and back. Both directions pass through the fields
 * in the same order and widths, so a change to one needs the same change in the other and in
 * kLanAdvertBytes. Decoding fills a local advert and copies it out at the end, so a refused
 * datagram leaves the caller's advert as it was.
 */
#include "net/lan_game_advert.h"

#include <cstring>

namespace tessera {
namespace {

constexpr char kMagic[4] = {'T', 'L', 'A', 'N'};
constexpr std::uint8_t kVersion = 1;

// Shifting makes the result independent of the machine's byte order: 6200 (0x1838) in 2 bytes
// becomes 0x38, 0x18.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Moves the caller's pointer past the field and checks no end; the exact size test in
// DecodeLanGameAdvert keeps the reads in bounds.
std::uint32_t Get(const std::uint8_t*& at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    at += bytes;
    return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeLanGameAdvert(const LanGameAdvert& advert) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    out.reserve(kLanAdvertBytes);
    Put(out, kVersion, 1);
    Put(out, static_cast<std::uint8_t>(advert.kind), 1);
    Put(out, advert.gameId, 4);
    Put(out, advert.port, 2);
    Put(out, advert.taken, 4);
    Put(out, advert.total, 4);
    out.insert(out.end(), advert.entry.bytes.begin(), advert.entry.bytes.end());
    return out;
}

bool DecodeLanGameAdvert(const std::span<const std::uint8_t> bytes, LanGameAdvert& out) {
    if (bytes.size() != kLanAdvertBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    const std::uint8_t* at = bytes.data() + 4;
    if (Get(at, 1) != kVersion) return false;
    const std::uint32_t kind = Get(at, 1);
    if (kind != static_cast<std::uint8_t>(LanAdvertKind::kOpen) &&
        kind != static_cast<std::uint8_t>(LanAdvertKind::kGone))
        return false;
    LanGameAdvert advert;
    advert.kind = static_cast<LanAdvertKind>(kind);
    advert.gameId = Get(at, 4);
    advert.port = static_cast<std::uint16_t>(Get(at, 2));
    advert.taken = Get(at, 4);
    advert.total = Get(at, 4);
    if (advert.port == 0) return false;
    advert.entry.Assign(std::span<const std::uint8_t>(at, kGameDescriptionBytes));
    out = advert;
    return true;
}

}  // namespace tessera
