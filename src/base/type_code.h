#pragma once

#include <cstdint>

#include "platform/support/hash.h"

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

// Four characters packed into one word, the first character in the most significant byte:
// 'Amov' is 0x416D6F76. Shorter codes have leading zero bytes. Codes compare as integers.
//
// This is the only order a code has in memory: class codes, object type ids of the data tables,
// the map's change store, field codes and the codes of map parts all hold codes this way, so any
// code compares with any other and nothing converts between orders. Text (table keys, profile
// sections, key/value values) becomes a code through CodeFromString and a code becomes text
// through CodeToString; a binary file that stores a code as its four characters reads and writes
// it through ReadCodeChars and WriteCodeChars below, never as a plain 32-bit value.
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

// The first character of the code's text (leading zero bytes skipped); '\0' for code 0.
constexpr char CodeFirstChar(TypeCode code) {
    if (code == 0) return '\0';
    while ((code & 0xFF000000u) == 0) code <<= 8;
    return static_cast<char>(code >> 24);
}

// A hash of a code for hash tables: every bit of the code reaches the low bits that pick a bucket
// (many codes share their last letter). One multiplication between two folds of the upper half
// into the lower: short, as it is on the path of every lookup. Distinct codes give distinct
// hashes; nothing else about the values is promised.
constexpr std::uint32_t HashCode32(const TypeCode code) {
    const std::uint32_t folded = code ^ code >> 16;
    const std::uint32_t product = folded * 0x9E3779B1u;
    return product ^ product >> 16;
}

// Smallest buffer CodeToString needs: four characters and the terminator.
inline constexpr int kTypeCodeTextSize = 5;

// Writes the code as text into `buffer` (at least kTypeCodeTextSize characters). Leading zero
// bytes are skipped; once a character has been written every following byte is written, so a
// zero byte in the middle ends the text there.
void CodeToString(TypeCode code, char* buffer);

// --- Codes in binary files ---
// Map parts (placed objects, random groups, shaping doodads, terrain tile and cliff lists) and the
// change file store a code as its four characters, the first character first, a shorter code
// followed by zero bytes ("ab" is the bytes a b 0 0). These two are the only conversion between
// that file form and the order above; a code read with ReadUInt32 or written with WriteUInt32
// would have its characters reversed. A stored code reads as CodeFromString of its characters, and
// every four bytes read write back as they were, even those no text gives (a zero first byte).

// Reads four bytes (0 and the stream's overrun state when fewer are left).
TypeCode ReadCodeChars(platform::objects::MemoryStream& stream);
// False when memory ran out.
bool WriteCodeChars(platform::objects::MemoryStream& stream, TypeCode code);

// The four bytes WriteCodeChars stores, read as one little-endian word. Only for checksums whose
// values were fixed over stored codes; it is not a code, and nothing compares it with one.
std::uint32_t StoredCodeWord(TypeCode code);

}  // namespace tessera
