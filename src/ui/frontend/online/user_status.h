#pragma once
// The user status text the online service reports with each user of a chat channel: a product
// code (four characters, least significant byte first) and, for this product, a blank and the
// fields level (3), race digit (1), count (15) and tag (6), each ended by a blank or the end.

#include <array>
#include <cstdint>

#include "base/type_code.h"

namespace tessera::frontend {

inline constexpr std::uint32_t kUserNameBytes = 48;
inline constexpr std::uint32_t kUserTagBytes = 7;

struct UserEntry {
    std::array<char, kUserNameBytes> name{};
    TypeCode product = 0;
    std::uint32_t level = 0;
    std::uint32_t raceBits = 1;
    std::uint32_t count = 0;
    std::uint32_t userFlags = 0;
    std::array<char, kUserTagBytes> tag{};
};

// Race digit 1 gives 1, 2 gives 2, 3 gives 8, 4 gives 4, anything else 32.
std::uint32_t RaceBitsOfDigit(std::uint32_t digit);

// Fills product, level, race bits, count and tag; false when the text is too short or a field of
// this product's text is missing (the entry keeps the defaults and what was read before).
bool ParseUserStatus(const char* text, UserEntry& entry);

}  // namespace tessera::frontend
