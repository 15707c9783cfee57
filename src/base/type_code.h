#pragma once

#include <cstdint>

#include "platform/support/hash.h"

namespace tessera {

// Four characters packed into one word, the first character in the most significant byte:
// 'Amov' is 0x416D6F76. Shorter codes have leading zero bytes. Codes compare as integers.
using TypeCode = std::uint32_t;

// Packs at most the first four characters, stopping at the terminator; null or empty gives 0.
// constexpr so that code constants can be written as CodeFromString("Amov").
constexpr TypeCode CodeFromString(const char* text) {
    if (text == nullptr) return 0;
    TypeCode code = 0;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) {
        code = (code << 8) | static_cast<unsigned char>(text[i]);
    }
    return code;
}

// A well-mixed hash of a code for hash tables: every bit of the code reaches the low bits that
// pick a bucket (many codes share their last letter). Equal codes give equal hashes; nothing else
// about the values is promised.
constexpr std::uint32_t HashCode32(const TypeCode code) {
    return platform::support::MixBits32(code);
}

// Smallest buffer CodeToString needs: four characters and the terminator.
inline constexpr int kTypeCodeTextSize = 5;

// Writes the code as text into `buffer` (at least kTypeCodeTextSize characters). Leading zero
// bytes are skipped; once a character has been written every following byte is written, so a
// zero byte in the middle ends the text there.
void CodeToString(TypeCode code, char* buffer);

// The object data tables, the change store and the change file keep a code's four characters in
// text order instead: the first character in the lowest byte.
// Packs the first four bytes of the text (stopping at its terminator, so shorter keys are padded
// with zero bytes); null gives 0.
constexpr TypeCode CharsToCode(const char* text) {
    if (text == nullptr) return 0;
    TypeCode code = 0;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) {
        code |= static_cast<TypeCode>(static_cast<unsigned char>(text[i])) << (8 * i);
    }
    return code;
}
// Converts between the two orders (its own inverse).
constexpr TypeCode ByteSwapCode(const TypeCode code) {
    return (code >> 24) | ((code >> 8) & 0xFF00u) | ((code << 8) & 0xFF0000u) | (code << 24);
}
// Writes the four bytes of a text-order code, lowest first, and a terminator (kTypeCodeTextSize
// bytes).
void CodeToChars(TypeCode code, char* buffer);

}  // namespace tessera
