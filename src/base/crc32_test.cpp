/*
 * Checks the CRC-32 functions against a bit-at-a-time version, known values and each other.
 * Pattern supplies the same pseudo-random bytes on every run, and Crc turns the in-place state of
 * TableCrc32 into a return value. The element, mask and address forms are checked by working out
 * the byte sequence or words they stand for and comparing the results. Many checks start from a
 * nonzero state, so that mistakes in carrying it show up too.
 */
#include "base/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tessera {
namespace {

// Bit at a time, without any table: an independent check of the table-driven forms.
uint32_t BitwiseCrc(const std::vector<uint8_t>& bytes, uint32_t state = 0) {
    // The state is a finished CRC value, so it is inverted back into register form here and
    // inverted again on return. This is what lets calls chain.
    uint32_t c = ~state;
    for (const uint8_t b : bytes) {
        c ^= b;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return ~c;
}

uint32_t Crc(const void* bytes, const std::size_t count, uint32_t state = 0) {
    TableCrc32(bytes, count, state);
    return state;
}

// A 32-bit xorshift generator with a fixed nonzero seed, from which it can never reach zero. A
// shorter pattern is a prefix of a longer one, and a failure repeats with the same data.
std::vector<uint8_t> Pattern(const std::size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t x = 2463534242u;
    for (auto& b : v) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return v;
}

TEST(Crc32Test, KnownValuesAndTable) {
    struct Case {
        std::string text;
        uint32_t crc;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) EXPECT_EQ(Crc(c.text.data(), c.text.size()), c.crc) << c.text;
    EXPECT_EQ(Crc32Table[0], 0u);
    EXPECT_EQ(Crc32Table[1], 0x77073096u);
    // Entry 128 is the polynomial itself: seven shifts bring 0x80 down to 1, and the eighth shifts
    // that bit out and XORs the polynomial in.
    EXPECT_EQ(Crc32Table[128], 0xEDB88320u);
    EXPECT_EQ(Crc32Table[255], 0x2D02EF8Du);
}

TEST(Crc32Test, EveryLengthAndStartMatchesTheBitwiseCrc) {
    // Covers the eight-at-a-time rounds, their remainders and unaligned starts.
    const std::vector<uint8_t> data = Pattern(300);
    for (std::size_t start = 0; start < 8; ++start) {
        // For starts 0 to 6 the length reaches 64, the carry-less minimum, so that path is entered
        // as well where the processor has it.
        for (std::size_t n = 0; n + start <= 70; ++n) {
            const std::vector<uint8_t> piece(data.begin() + start, data.begin() + start + n);
            ASSERT_EQ(Crc(data.data() + start, n, 0x12345678u), BitwiseCrc(piece, 0x12345678u))
                << start << " " << n;
        }
    }
    EXPECT_EQ(Crc(data.data(), data.size()), BitwiseCrc(data));
}

TEST(Crc32Test, TablePathMatchesTheBitwiseCrcOverLongRuns) {
    // Long runs go in blocks of several interleaved runs whose registers are joined afterwards:
    // lengths that end on, before and after every block boundary up to a few blocks, from
    // unaligned starts and a running state.
    const std::vector<uint8_t> data = Pattern(10000);
    std::vector<std::size_t> lengths;
    // A block is 6 runs of 256 bytes, 1536 in all, so every third multiple of 512 is a block
    // boundary. The last one, 9216, is six blocks.
    for (std::size_t n = 512; n <= 9216; n += 512) lengths.insert(lengths.end(), {n - 1, n, n + 1});
    for (const std::size_t n : lengths) {
        for (const std::size_t start : {0, 1, 6}) {
            const std::vector<uint8_t> piece(data.begin() + start, data.begin() + start + n);
            // The running state belongs in the first of the interleaved registers only, as the
            // others start at zero; a nonzero value shows whether the join keeps it right.
            uint32_t table = 0xCAFEF00Du;
            Crc32Through(Crc32Path::kSlicingTable, piece.data(), piece.size(), table);
            ASSERT_EQ(table, BitwiseCrc(piece, 0xCAFEF00Du)) << "start " << start << " length " << n;
        }
    }
}

TEST(Crc32Test, CarrylessAndTablePathsAgreeOverRandomLengthsAndAlignments) {
    // Without the instruction the carry-less path falls back to the table, and the test would only
    // compare the table with itself.
    if (!IsCrc32PathAvailable(Crc32Path::kCarrylessMultiply)) GTEST_SKIP() << "no carry-less multiply";
    ASSERT_TRUE(IsCrc32PathAvailable(Crc32Path::kSlicingTable));
    const std::vector<uint8_t> data = Pattern(1 << 16);
    std::mt19937 random(15);
    std::uniform_int_distribution<std::size_t> pickStart(0, 63);
    std::uniform_int_distribution<uint32_t> pickState;
    // Lengths around every fold boundary (64-byte rounds, 16-byte tails, the minimum) and beyond.
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    // The cap leaves room for the largest start: 63 + 65472 is 65535, still inside the 65536
    // bytes.
    std::uniform_int_distribution<std::size_t> pickLength(0, data.size() - 64);
    for (int i = 0; i < 300; ++i) lengths.push_back(pickLength(random));
    for (const std::size_t n : lengths) {
        const std::size_t start = pickStart(random);
        const uint32_t initial = pickState(random);
        uint32_t table = initial;
        Crc32Through(Crc32Path::kSlicingTable, data.data() + start, n, table);
        uint32_t carryless = initial;
        Crc32Through(Crc32Path::kCarrylessMultiply, data.data() + start, n, carryless);
        ASSERT_EQ(carryless, table) << "start " << start << " length " << n;
    }
    // And against the bitwise CRC, so that agreeing paths cannot both be wrong.
    const std::vector<uint8_t> piece(data.begin() + 3, data.begin() + 3 + 4099);
    uint32_t carryless = 0x9E3779B9u;
    Crc32Through(Crc32Path::kCarrylessMultiply, piece.data(), piece.size(), carryless);
    EXPECT_EQ(carryless, BitwiseCrc(piece, 0x9E3779B9u));
}

TEST(Crc32Test, ChainedPiecesEqualOnePass) {
    const std::vector<uint8_t> data = Pattern(1000);
    const uint32_t whole = Crc(data.data(), data.size());
    // Splits 0 and 1000 make one piece empty, 7 to 9 lie around the eight-byte round, and 500
    // gives two pieces long enough for folding.
    for (const std::size_t split : {0, 1, 7, 8, 9, 500, 999, 1000}) {
        uint32_t state = 0;
        TableCrc32(data.data(), split, state);
        TableCrc32(data.data() + split, data.size() - split, state);
        EXPECT_EQ(state, whole) << split;
    }
}

TEST(Crc32Test, ZeroElementsLeaveTheState) {
    const uint32_t start = 0xA5A5F00Du;
    uint32_t s = start;
    TableCrc32(nullptr, 0, s);
    TableCrc32Masked(nullptr, 0, 0x0F, s);
    TableCrc32Words16(nullptr, 0, s);
    TableCrc32Words16Masked(nullptr, 0, 0xFF, s);
    TableCrc32Words32(nullptr, 0, s);
    TableCrc32Words32Masked(nullptr, 0, 0xFF, s);
    // This form has no early return for a zero count; it inverts the state twice, which leaves it
    // unchanged.
    TableCrc32Addresses(nullptr, 0, s);
    EXPECT_EQ(s, start);
}

TEST(Crc32Test, ElementFormsEqualTheByteFormOverTheSameBytes) {
    const std::vector<uint8_t> bytes = Pattern(72);
    for (std::size_t count = 0; count <= 18; ++count) {
        std::vector<uint16_t> w16(count);
        std::vector<uint32_t> w32(count);
        // Elements built from the bytes lowest first, so the check holds on any byte order.
        for (std::size_t i = 0; i < count; ++i) {
            w16[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            // The top byte is widened to unsigned before the shift: as an int, a value of 0x80 or
            // more would move into the sign bit.
            w32[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                     static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
        }
        uint32_t s16 = 7;
        TableCrc32Words16(w16.data(), count, s16);
        EXPECT_EQ(s16, Crc(bytes.data(), 2 * count, 7)) << count;
        uint32_t s32 = 7;
        TableCrc32Words32(w32.data(), count, s32);
        EXPECT_EQ(s32, Crc(bytes.data(), 4 * count, 7)) << count;

        // Full masks change nothing; partial masks equal the byte form over masked bytes.
        uint32_t full16 = 7;
        // On a little-endian machine a full mask takes the fast byte path, while the partial masks
        // below go through the element loop, so both are covered.
        TableCrc32Words16Masked(w16.data(), count, 0xFFFF, full16);
        EXPECT_EQ(full16, s16);
        uint32_t full32 = 7;
        TableCrc32Words32Masked(w32.data(), count, 0xFFFFFFFFu, full32);
        EXPECT_EQ(full32, s32);
        uint32_t full8 = 7;
        TableCrc32Masked(bytes.data(), 4 * count, 0xFF, full8);
        EXPECT_EQ(full8, s32);

        std::vector<uint8_t> masked16(bytes.begin(), bytes.begin() + 2 * count);
        // The low byte of a 16-bit element comes first, so 0x3C of the mask 0xF03C falls on even
        // positions and 0xF0 on odd ones.
        for (std::size_t i = 0; i < masked16.size(); ++i) masked16[i] &= i % 2 == 0 ? 0x3C : 0xF0;
        uint32_t m16 = 7;
        TableCrc32Words16Masked(w16.data(), count, 0xF03C, m16);
        EXPECT_EQ(m16, BitwiseCrc(masked16, 7)) << count;

        std::vector<uint8_t> masked32(bytes.begin(), bytes.begin() + 4 * count);
        // The bytes of 0x7E8100FF, lowest first.
        const uint8_t mask32[4] = {0xFF, 0x00, 0x81, 0x7E};
        for (std::size_t i = 0; i < masked32.size(); ++i) masked32[i] &= mask32[i % 4];
        uint32_t m32 = 7;
        TableCrc32Words32Masked(w32.data(), count, 0x7E8100FFu, m32);
        EXPECT_EQ(m32, BitwiseCrc(masked32, 7)) << count;

        std::vector<uint8_t> masked8(bytes.begin(), bytes.begin() + 4 * count);
        for (auto& b : masked8) b &= 0x5A;
        uint32_t m8 = 7;
        TableCrc32Masked(bytes.data(), 4 * count, 0x5A, m8);
        EXPECT_EQ(m8, BitwiseCrc(masked8, 7)) << count;
    }
}

TEST(Crc32Test, AddressesCountFromTheLibrarysOwnReference) {
    // The reference is Crc32Table: addresses of its words are their byte distances from it.
    const void* const addresses[] = {&Crc32Table[0], &Crc32Table[1], &Crc32Table[255]};
    // Table words are 4 bytes each, so entry 255 lies 255 * 4 = 1020 bytes in.
    const uint32_t distances[] = {0, 4, 1020};
    uint32_t fromAddresses = 0;
    TableCrc32Addresses(addresses, 3, fromAddresses);
    uint32_t fromDistances = 0;
    TableCrc32Words32(distances, 3, fromDistances);
    EXPECT_EQ(fromAddresses, fromDistances);

    // An address below the reference wraps to its 32-bit two's complement distance.
    const void* const below[] = {reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&Crc32Table) - 8)};
    // 2^32 - 8 is 0xFFFFFFF8. The address is only subtracted, never read through, so no object has
    // to lie there.
    const uint32_t minusEight[] = {0xFFFFFFF8u};
    uint32_t a = 0;
    TableCrc32Addresses(below, 1, a);
    uint32_t b = 0;
    TableCrc32Words32(minusEight, 1, b);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tessera
