#pragma once
// The classes above each class, as IsA reads them: for a class, the codes its parent chain passes
// (its parent, the parent's parent, ... up to a code without a record of its own or the root,
// which is its own parent). The registry keeps the table current whenever a class registers, so
// an answer never outlives the tree it was read from.
//
// IsA runs on every typed reference assignment and many simulation checks, so an answer is one
// read of one cache line: the class's entry, found by open addressing, holds its code and up to
// 14 ancestors, all compared with the base at once. The class table is about a dozen deep; a
// longer chain keeps the rest beside the table. (A separate pool of chains cost a second,
// dependent read, and the two together outgrew the first-level cache.) Unlike the chained
// tables, which pick buckets by the low bits of HashCode32, this one takes the top bits of one
// multiplication by the golden ratio: they depend on every bit of the code, and the short
// computation comes first on the path of every answer.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/type_code.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessera {

class AncestorTable {
  public:
    // Replaces the ancestors of a class (its chain must not name the class itself).
    void Set(TypeCode code, const std::vector<TypeCode>& ancestors);

    // True when base is the class itself or one of its ancestors; false for a code never set.
    bool Contains(const TypeCode code, const TypeCode base) const {
        const Entry& entry = entries_[EntryIndex(code)];
        if (!entry.Used()) return false;
        if (base == code) return true;
        const std::uint32_t count = entry.Count();
        if (AnyAncestorIs(entry, count < kCompared ? count : kCompared, base)) return true;
        return count > kCompared && LongChainContains(code, base);
    }

    // The ancestors of code, nearest first; empty for a code never set.
    std::vector<TypeCode> Get(TypeCode code) const;
    std::size_t ClassCount() const { return count_; }

  private:
    // Ancestors an entry holds, so that an entry is one 64-byte line.
    static constexpr std::uint32_t kCompared = 14;
    struct alignas(64) Entry {
        TypeCode code = 0;
        std::uint32_t info = 0;  // used bit, then the ancestor count (7 bits)
        TypeCode ancestors[kCompared] = {};

        bool Used() const { return (info & kUsedBit) != 0; }
        std::uint32_t Count() const { return (info >> 1) & kCountMask; }
    };
    static constexpr std::uint32_t kUsedBit = 1;
    static constexpr std::uint32_t kCountMask = 0x7F;  // a longer chain counts as kCountMask
    static std::uint32_t Info(const std::uint32_t count) {
        return kUsedBit | (count < kCountMask ? count : kCountMask) << 1;
    }

    // The entry of code, or the free one where it would go.
    std::size_t EntryIndex(const TypeCode code) const {
        std::size_t i = static_cast<std::uint32_t>(code * 0x9E3779B1u) >> shift_;
        while (entries_[i].code != code && entries_[i].Used()) i = (i + 1) & mask_;
        return i;
    }

    // Whether base is among the first `count` (at most kCompared) ancestors of the entry.
    static bool AnyAncestorIs(const Entry& entry, const std::uint32_t count, const TypeCode base) {
#if defined(__SSE2__)
        // The whole line is compared; the code and info lanes are shifted out.
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(base));
        const auto* const lanes = reinterpret_cast<const __m128i*>(&entry);
        const auto bits = [&](const int n) {
            return static_cast<std::uint32_t>(
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_load_si128(lanes + n), wanted))));
        };
        const std::uint32_t found = (bits(0) | bits(1) << 4 | bits(2) << 8 | bits(3) << 12) >> 2;
        return (found & ((1u << count) - 1)) != 0;
#else
        for (std::uint32_t i = 0; i < count; ++i) {
            if (entry.ancestors[i] == base) return true;
        }
        return false;
#endif
    }

    bool LongChainContains(TypeCode code, TypeCode base) const;
    void Grow();

    // Never empty, so that a lookup needs no check: two free entries until the first class.
    std::vector<Entry> entries_ = std::vector<Entry>(2);
    std::size_t mask_ = 1;
    int shift_ = 31;  // 32 minus log2 of the entry count
    // The whole chain of each class with more ancestors than an entry holds.
    std::vector<std::pair<TypeCode, std::vector<TypeCode>>> longChains_;
    std::size_t count_ = 0;
};

}  // namespace tessera
