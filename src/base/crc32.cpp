#include "base/crc32.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define TESSERA_CRC32_CARRYLESS 1
#endif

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

// On the inverted state, eight bytes per round.
uint32_t UpdateBytesSliced(uint32_t c, const uint8_t* p, std::size_t count) {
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

// Long runs: the register's update by four bytes is linear in (register XOR bytes), so it is
// three lookups in tables indexed by 11, 11 and 10 bits (20 KB, which stays in the first-level
// cache) instead of four. One register alone would wait on each round's lookups, so a block is cut
// into kStreams runs of kStreamBytes, each with a register of its own started at zero, and their
// rounds interleave; the registers are then joined: a register carried over n zero bytes is
// another linear map, held in four byte tables.
constexpr int kStreams = 6;
constexpr std::size_t kStreamBytes = 256;
constexpr std::size_t kBlockBytes = kStreams * kStreamBytes;

constexpr uint32_t OverZeroBytes(uint32_t c, const std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) c = kSlices.slice[0][c & 0xFFu] ^ (c >> 8);
    return c;
}

struct WideTables {
    uint32_t low[2048];     // bits 0..10 of register XOR word
    uint32_t middle[2048];  // bits 11..21
    uint32_t high[1024];    // bits 22..31
    uint32_t join[4][256];  // a register carried over kStreamBytes zero bytes, by its bytes
};

constexpr WideTables MakeWideTables() {
    WideTables t{};
    for (uint32_t i = 0; i < 2048; ++i) {
        t.low[i] = OverZeroBytes(i, 4);
        t.middle[i] = OverZeroBytes(i << 11, 4);
    }
    for (uint32_t i = 0; i < 1024; ++i) t.high[i] = OverZeroBytes(i << 22, 4);
    uint32_t basis[32] = {};
    for (int bit = 0; bit < 32; ++bit) basis[bit] = OverZeroBytes(uint32_t{1} << bit, kStreamBytes);
    for (int k = 0; k < 4; ++k) {
        for (uint32_t b = 0; b < 256; ++b) {
            uint32_t v = 0;
            for (int i = 0; i < 8; ++i) {
                if (((b >> i) & 1u) != 0) v ^= basis[8 * k + i];
            }
            t.join[k][b] = v;
        }
    }
    return t;
}

constinit const WideTables kWide = MakeWideTables();

inline uint32_t UpdateWord(const uint32_t c, const uint8_t* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    word ^= c;
    return kWide.low[word & 0x7FFu] ^ kWide.middle[(word >> 11) & 0x7FFu] ^ kWide.high[word >> 22];
}

inline uint32_t OverStreamBytes(const uint32_t c) {
    return kWide.join[0][c & 0xFFu] ^ kWide.join[1][(c >> 8) & 0xFFu] ^ kWide.join[2][(c >> 16) & 0xFFu] ^
           kWide.join[3][c >> 24];
}

// On the inverted state.
uint32_t UpdateBytesTable(uint32_t c, const uint8_t* p, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        while (count >= kBlockBytes) {
            uint32_t r[kStreams] = {c};
            for (std::size_t i = 0; i < kStreamBytes; i += 4) {
                for (int s = 0; s < kStreams; ++s) r[s] = UpdateWord(r[s], p + s * kStreamBytes + i);
            }
            c = r[0];
            for (int s = 1; s < kStreams; ++s) c = OverStreamBytes(c) ^ r[s];
            p += kBlockBytes;
            count -= kBlockBytes;
        }
    }
    return UpdateBytesSliced(c, p, count);
}

#if TESSERA_CRC32_CARRYLESS

// Carry-less multiplication folds the data 16 bytes at a time into a 128-bit remainder that is
// congruent to it modulo the polynomial; the table then reduces those 16 bytes to the CRC. The
// constants are x^n mod P for the fold distances, computed here rather than copied.
constexpr uint32_t kPolynomialNormal = 0x04C11DB7u;  // kPolynomial in the usual bit order

constexpr uint32_t XPowerModP(const unsigned n) {
    uint32_t r = 1;
    for (unsigned i = 0; i < n; ++i) r = (r & 0x80000000u) != 0 ? (r << 1) ^ kPolynomialNormal : r << 1;
    return r;
}

// Multiplying a reflected 64-bit lane by this lane moves it forward by n bits: x^(n-1) mod P,
// bit-reflected into 64 bits (the product of two reflected lanes carries one extra factor x).
constexpr uint64_t FoldLane(const unsigned n) {
    const uint32_t k = XPowerModP(n - 1);
    uint64_t lane = 0;
    for (int d = 0; d < 32; ++d) {
        if (((k >> d) & 1u) != 0) lane |= uint64_t{1} << (63 - d);
    }
    return lane;
}

// The low lane of a register holds its higher-degree half, so it travels 64 bits further.
constexpr uint64_t kFold512Low = FoldLane(512 + 64);
constexpr uint64_t kFold512High = FoldLane(512);
constexpr uint64_t kFold128Low = FoldLane(128 + 64);
constexpr uint64_t kFold128High = FoldLane(128);

constexpr std::size_t kCarrylessMinimum = 64;

__attribute__((target("pclmul,sse2"))) inline __m128i Fold(const __m128i r, const __m128i k,
                                                           const __m128i next) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(r, k, 0x00), _mm_clmulepi64_si128(r, k, 0x11)),
                         next);
}

__attribute__((target("pclmul,sse2"))) inline __m128i Load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Four independent remainders over interleaved 16-byte blocks keep the multipliers busy; they
// are folded into one at the end. Needs at least kCarrylessMinimum bytes.
__attribute__((target("pclmul,sse2"))) uint32_t UpdateBytesCarryless(const uint32_t c, const uint8_t* p,
                                                                     std::size_t count) {
    __m128i r0 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i r1 = Load(p + 16);
    __m128i r2 = Load(p + 32);
    __m128i r3 = Load(p + 48);
    p += 64;
    count -= 64;
    const __m128i k512 =
        _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
    while (count >= 64) {
        r0 = Fold(r0, k512, Load(p));
        r1 = Fold(r1, k512, Load(p + 16));
        r2 = Fold(r2, k512, Load(p + 32));
        r3 = Fold(r3, k512, Load(p + 48));
        p += 64;
        count -= 64;
    }
    const __m128i k128 =
        _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
    __m128i r = Fold(Fold(Fold(r0, k128, r1), k128, r2), k128, r3);
    while (count >= 16) {
        r = Fold(r, k128, Load(p));
        p += 16;
        count -= 16;
    }
    alignas(16) uint8_t remainder[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(remainder), r);
    return UpdateBytesTable(UpdateBytesTable(0, remainder, sizeof remainder), p, count);
}

bool HasCarryless() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    }();
    return available;
}

#endif

uint32_t UpdateBytesThrough(const Crc32Path path, const uint32_t c, const uint8_t* p,
                            const std::size_t count) {
#if TESSERA_CRC32_CARRYLESS
    if (path == Crc32Path::kCarrylessMultiply && count >= kCarrylessMinimum && HasCarryless()) {
        return UpdateBytesCarryless(c, p, count);
    }
#endif
    (void)path;
    return UpdateBytesTable(c, p, count);
}

// On the inverted state, by the fastest path the processor has.
uint32_t UpdateBytes(const uint32_t c, const uint8_t* p, const std::size_t count) {
    return UpdateBytesThrough(Crc32Path::kCarrylessMultiply, c, p, count);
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

bool IsCrc32PathAvailable(const Crc32Path path) {
#if TESSERA_CRC32_CARRYLESS
    if (path == Crc32Path::kCarrylessMultiply) return HasCarryless();
#endif
    return path == Crc32Path::kSlicingTable;
}

void Crc32Through(const Crc32Path path, const void* bytes, const std::size_t count, uint32_t& state) {
    if (count == 0) return;
    state = ~UpdateBytesThrough(path, ~state, static_cast<const uint8_t*>(bytes), count);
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
