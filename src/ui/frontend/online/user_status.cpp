/*
 * Turns the status text of a chat user into the fields of a UserEntry. ParseUserStatus sets
 * defaults, takes the product code from the first four bytes and, for this product, moves one
 * cursor through the blank-separated fields with ReadStatusField. The numbers are converted only
 * once all three required fields were found, so a text that breaks off leaves them at their
 * defaults.
 */
#include "ui/frontend/online/user_status.h"

#include <algorithm>
#include <cstring>

#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {

namespace {

constexpr char kSeparator = ' ';

// Reads a field up to the next separator or the end, keeping at most width characters; leaves
// the cursor on the separator (or the end).
std::size_t ReadStatusField(const char*& cursor, char* out, std::size_t width) {
    // The buffer needs width + 1 bytes because of the terminator. Characters past the width are
    // skipped: "12345" with width 3 gives "123", and the cursor stands after the 5.
    std::size_t kept = 0;
    while (*cursor != '\0' && *cursor != kSeparator) {
        if (kept < width) out[kept++] = *cursor;
        ++cursor;
    }
    out[kept] = '\0';
    return kept;
}

std::uint32_t DecimalValue(const char* field) {
    // Stops at the first character that is no digit, so "x" and an empty field give 0. Fifteen
    // digits fit the 64-bit sum; the cast keeps its low 32 bits.
    std::uint64_t value = 0;
    for (; *field >= '0' && *field <= '9'; ++field) value = value * 10 + static_cast<std::uint64_t>(*field - '0');
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::uint32_t RaceBitsOfDigit(std::uint32_t digit) {
    switch (digit) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 8;
        case 4: return 4;
        default: return kRandomRace;
    }
}

bool ParseUserStatus(const char* text, UserEntry& entry) {
    // Reset first, so that a reused entry keeps no values of an earlier text; name and userFlags
    // are left alone.
    entry.product = 0;
    entry.level = 0;
    entry.raceBits = 1;
    entry.count = 0;
    entry.tag.fill('\0');
    // With four characters present, text[4] can be read as well: at worst it is the terminator.
    if (text == nullptr || strnlen(text, 4) < 4) return false;
    const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
    entry.product = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
    if (entry.product != kProductCode || text[4] != kSeparator) return true;
    const char* cursor = text + 5;
    char level[4];
    char race[2];
    char count[16];
    ReadStatusField(cursor, level, 3);
    if (*cursor == '\0') return false;
    ++cursor;
    ReadStatusField(cursor, race, 1);
    if (*cursor == '\0') return false;
    ++cursor;
    ReadStatusField(cursor, count, 15);
    entry.level = DecimalValue(level);
    entry.count = DecimalValue(count);
    entry.raceBits = RaceBitsOfDigit(DecimalValue(race));
    // The tag may be missing; without it the entry keeps the empty one set above.
    if (*cursor != '\0') {
        ++cursor;
        ReadStatusField(cursor, entry.tag.data(), kUserTagBytes - 1);
    }
    return true;
}

}  // namespace tessera::frontend
