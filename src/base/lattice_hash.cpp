/*
 * Hashes grid coordinates by XORing four differently rotated words of RandomTable. With several
 * coordinates the calls nest: the last one is hashed first, and each result, rotated by 4, is
 * XORed into the coordinate before it. The batch functions use that nesting to compute one row
 * word per run along x, and their entries must equal the single-point hashes.
 */
#include "base/lattice_hash.h"

#include <bit>

#include "base/random_table.h"

namespace tessera {

uint32_t LatticeHash1(const uint32_t x) {
    // Only bits 0-23 of y index the table, so the rotations bring the top byte of x down into
    // them: for x = 0x80000000, bit 31 also lands on bits 20 and 10, making c word 4 and a word
    // 16.
    const uint32_t y = x ^ std::rotr(x, 11) ^ std::rotr(x, 21);
    const uint32_t a = RandomTable[(y >> 6) & 63u];
    const uint32_t b = RandomTable[(y >> 12) & 63u];
    const uint32_t c = RandomTable[(y >> 18) & 63u];
    const uint32_t d = RandomTable[y & 63u];
    // Unequal rotations keep equal words from cancelling: at x = 0 all four are word 0, and a
    // plain XOR would give 0.
    return std::rotl(a, 1) ^ std::rotl(b, 2) ^ std::rotl(c, 3) ^ d;
}

uint32_t LatticeHash2(const uint32_t x, const uint32_t y) {
    return LatticeHash1(x ^ std::rotl(LatticeHash1(y), 4));
}

uint32_t LatticeHash3(const uint32_t x, const uint32_t y, const uint32_t z) {
    return LatticeHash1(x ^ std::rotl(LatticeHash2(y, z), 4));
}

uint32_t LatticeHash4(const uint32_t x, const uint32_t y, const uint32_t z, const uint32_t w) {
    return LatticeHash1(x ^ std::rotl(LatticeHash3(y, z, w), 4));
}

std::array<uint32_t, 2> LatticeHashPair1(const uint32_t x) {
    return {LatticeHash1(x), LatticeHash1(x + 1)};
}

std::array<uint32_t, 3> LatticeHashTriple1(const uint32_t x) {
    return {LatticeHash1(x - 1), LatticeHash1(x), LatticeHash1(x + 1)};
}

// The batches hash the shared outer coordinates once per row, then only the innermost one.
std::array<uint32_t, 4> LatticeHashCell2(const uint32_t x, const uint32_t y) {
    std::array<uint32_t, 4> out{};
    for (uint32_t j = 0; j < 2; ++j) {
        const uint32_t row = std::rotl(LatticeHash1(y + j), 4);
        for (uint32_t i = 0; i < 2; ++i) out[2 * j + i] = LatticeHash1((x + i) ^ row);
    }
    return out;
}

std::array<uint32_t, 9> LatticeHashBlock2(const uint32_t x, const uint32_t y) {
    std::array<uint32_t, 9> out{};
    for (uint32_t j = 0; j < 3; ++j) {
        // At y = 0, j = 0 this wraps to 0xFFFFFFFF, the word for -1.
        const uint32_t row = std::rotl(LatticeHash1(y + j - 1), 4);
        for (uint32_t i = 0; i < 3; ++i) out[3 * j + i] = LatticeHash1((x + i - 1) ^ row);
    }
    return out;
}

std::array<uint32_t, 8> LatticeHashCell3(const uint32_t x, const uint32_t y, const uint32_t z) {
    std::array<uint32_t, 8> out{};
    for (uint32_t k = 0; k < 2; ++k) {
        for (uint32_t j = 0; j < 2; ++j) {
            const uint32_t row = std::rotl(LatticeHash2(y + j, z + k), 4);
            for (uint32_t i = 0; i < 2; ++i) out[4 * k + 2 * j + i] = LatticeHash1((x + i) ^ row);
        }
    }
    return out;
}

std::array<uint32_t, 27> LatticeHashBlock3(const uint32_t x, const uint32_t y, const uint32_t z) {
    std::array<uint32_t, 27> out{};
    for (uint32_t k = 0; k < 3; ++k) {
        for (uint32_t j = 0; j < 3; ++j) {
            // Nine rows at two LatticeHash1 calls each plus 27 final ones make 45, against 81 for
            // separate LatticeHash3 calls.
            const uint32_t row = std::rotl(LatticeHash2(y + j - 1, z + k - 1), 4);
            for (uint32_t i = 0; i < 3; ++i) {
                out[9 * k + 3 * j + i] = LatticeHash1((x + i - 1) ^ row);
            }
        }
    }
    return out;
}

}  // namespace tessera
