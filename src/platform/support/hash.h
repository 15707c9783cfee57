#pragma once
// Text hashes used as keys of hash tables and command tables. Both fold ASCII letter case, so texts
// that differ only in case hash alike. The values are fixed: saved data may carry them.

#include <cstddef>
#include <cstdint>

namespace tessera::platform::support {

// Spreads every bit of a 32-bit value over the result (a murmur-style finaliser): for hashes whose
// low bits pick buckets.
constexpr std::uint32_t MixBits32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// Null hashes as the empty text.
std::uint32_t HashString(const char* text);
std::uint64_t HashString64(const char* text);
// The same over a text that need not be terminated.
std::uint32_t HashString(const char* text, std::size_t length);
std::uint64_t HashString64(const char* text, std::size_t length);

}  // namespace tessera::platform::support
