#include "base/crc32.h"

#include <bit>
#include <cstring>

namespace tessera {

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

// Slice 0 is the standard table; slice n advances a byte's contribution by n further zero bytes,
// which lets the byte loop take eight bytes per round with the same result as one at a time.
struct CrcSlices {
    uint32_t slice[8][256];
};

constexpr CrcSlices MakeSlices() {
    CrcSlices t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ kPolynomial : c >> 1;
        t.slice[0][n] = c;
    }
    for (int s = 1; s < 8; ++s) {
        for (uint32_t n = 0; n < 256; ++n) {
            const uint32_t previous = t.slice[s - 1][n];
            t.slice[s][n] = (previous >> 8) ^ t.slice[0][previous & 0xFFu];
        }
    }
    return t;
}

constexpr CrcSlices kSlices = MakeSlices();

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (int n = 0; n < 256; ++n) table[n] = kSlices.slice[0][n];
    return table;
}

inline uint32_t UpdateByte(const uint32_t c, const uint8_t b) {
    return kSlices.slice[0][(c ^ b) & 0xFFu] ^ (c >> 8);
}

// On the inverted state.
uint32_t UpdateBytes(uint32_t c, const uint8_t* p, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto& t = kSlices.slice;
        while (count >= 8) {
            uint32_t low;
            uint32_t high;
            std::memcpy(&low, p, 4);
            std::memcpy(&high, p + 4, 4);
            low ^= c;
            c = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
                t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^
                t[0][high >> 24];
            p += 8;
            count -= 8;
        }
    }
    for (std::size_t i = 0; i < count; ++i) c = UpdateByte(c, p[i]);
    return c;
}

template <typename Word>
uint32_t UpdateWords(uint32_t c, const Word* elements, const std::size_t count, const Word mask) {
    for (std::size_t i = 0; i < count; ++i) {
        const Word w = elements[i] & mask;
        for (std::size_t b = 0; b < sizeof(Word); ++b) {
            c = UpdateByte(c, static_cast<uint8_t>(w >> (8 * b)));
        }
    }
    return c;
}

template <typename Word>
void TableCrc32WordsT(const Word* elements, const std::size_t count, const Word mask, uint32_t& state) {
    if (count == 0) return;
    // In memory the unmasked elements already are their bytes lowest first.
    if (std::endian::native == std::endian::little && mask == static_cast<Word>(~Word{0})) {
        state = ~UpdateBytes(~state, reinterpret_cast<const uint8_t*>(elements), count * sizeof(Word));
        return;
    }
    state = ~UpdateWords(~state, elements, count, mask);
}

}  // namespace

constinit const std::array<uint32_t, 256> Crc32Table = MakeTable();

void TableCrc32(const void* bytes, const std::size_t count, uint32_t& state) {
    if (count == 0) return;
    state = ~UpdateBytes(~state, static_cast<const uint8_t*>(bytes), count);
}

void TableCrc32Masked(const void* bytes, const std::size_t count, const uint8_t mask, uint32_t& state) {
    TableCrc32WordsT(static_cast<const uint8_t*>(bytes), count, mask, state);
}

void TableCrc32Words16(const uint16_t* elements, const std::size_t count, uint32_t& state) {
    TableCrc32WordsT(elements, count, uint16_t{0xFFFF}, state);
}

void TableCrc32Words16Masked(const uint16_t* elements, const std::size_t count, const uint16_t mask,
                             uint32_t& state) {
    TableCrc32WordsT(elements, count, mask, state);
}

void TableCrc32Words32(const uint32_t* elements, const std::size_t count, uint32_t& state) {
    TableCrc32WordsT(elements, count, uint32_t{0xFFFFFFFFu}, state);
}

void TableCrc32Words32Masked(const uint32_t* elements, const std::size_t count, const uint32_t mask,
                             uint32_t& state) {
    TableCrc32WordsT(elements, count, mask, state);
}

void TableCrc32Addresses(const void* const* elements, const std::size_t count, uint32_t& state) {
    const auto reference = reinterpret_cast<uintptr_t>(&Crc32Table);
    uint32_t c = ~state;
    for (std::size_t i = 0; i < count; ++i) {
        const auto distance = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(elements[i]) - reference);
        for (int b = 0; b < 4; ++b) c = UpdateByte(c, static_cast<uint8_t>(distance >> (8 * b)));
    }
    state = ~c;
}

}  // namespace tessera
