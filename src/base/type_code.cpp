#include "base/type_code.h"

#include "platform/objects/memory_stream.h"

namespace tessera {

void CodeToString(TypeCode code, char* buffer) {
    int length = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        // Leading zero bytes are padding; after the first character every byte is written, so
        // an inner zero byte terminates the text early.
        if (c == '\0' && length == 0) continue;
        buffer[length++] = c;
    }
    buffer[length] = '\0';
}

namespace {

constexpr std::uint32_t ReverseBytes(const std::uint32_t word) {
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}

// The stored bytes, first byte most significant, of a code and back. A code's characters move up
// over its leading zero bytes, so that they come first; a code whose last byte is zero (which no
// text gives) is stored behind one zero byte instead. The two kinds of stored bytes (first byte
// non-zero, first byte zero) never meet, so every code and every four bytes round-trip.
constexpr std::uint32_t StoredBytes(TypeCode code) {
    if ((code & 0xFFu) == 0) return code >> 8;
    while ((code & 0xFF000000u) == 0) code <<= 8;
    return code;
}

constexpr TypeCode CodeOfStoredBytes(std::uint32_t bytes) {
    if ((bytes & 0xFF000000u) == 0) return bytes << 8;
    while ((bytes & 0xFFu) == 0) bytes >>= 8;
    return bytes;
}

}  // namespace

std::uint32_t StoredCodeWord(const TypeCode code) {
    return ReverseBytes(StoredBytes(code));
}

TypeCode ReadCodeChars(platform::objects::MemoryStream& stream) {
    // The stream reads little-endian: the first stored byte lands in the lowest byte of the word.
    return CodeOfStoredBytes(ReverseBytes(stream.ReadUInt32()));
}

bool WriteCodeChars(platform::objects::MemoryStream& stream, const TypeCode code) {
    return stream.WriteUInt32(StoredCodeWord(code));
}

}  // namespace tessera
