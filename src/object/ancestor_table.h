#pragma once
// The classes above each class, as IsA reads them: for a class, the codes its parent chain passes
// (its parent, the parent's parent, ... up to a code without a record of its own or the root,
// which is its own parent). The registry keeps the table current whenever a class registers, so
// an answer never outlives the tree it was read from.
//
// IsA runs on every typed reference assignment and many simulation checks, so an answer is two
// reads that stay in the first-level cache: the class's entry, found by open addressing, and its
// ancestors, packed in one pool, where up to 16 of them are compared with the base at once. The
// class table is about a dozen deep; a longer chain keeps the rest beside the table. Unlike the
// chained tables, which pick buckets by the low bits of HashCode32, this one takes the top bits
// of one multiplication by the golden ratio: they depend on every bit of the code, and the short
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
        if (entries_.empty()) return false;
        const Entry entry = entries_[EntryIndex(code)];
        if (!entry.Used()) return false;
        if (base == code) return true;
        const std::uint32_t count = entry.Count();
        if (AnyOfFirstIs(&pool_[entry.Start()], count < kCompared ? count : kCompared, base)) return true;
        return count > kCompared && LongChainContains(code, base);
    }

    // The ancestors of code, nearest first; empty for a code never set.
    std::vector<TypeCode> Get(TypeCode code) const;
    std::size_t ClassCount() const { return count_; }

  private:
    // Ancestors compared at once; the pool keeps this many codes of room after its last chain.
    static constexpr std::uint32_t kCompared = 16;
    // Eight bytes, so that the entries of every class fit the first-level cache beside the pool.
    struct Entry {
        TypeCode code = 0;
        std::uint32_t info = 0;  // used bit, then the ancestor count (7 bits), then the pool start

        bool Used() const { return (info & kUsedBit) != 0; }
        std::uint32_t Count() const { return (info >> 1) & kCountMask; }
        std::uint32_t Start() const { return info >> kStartShift; }
    };
    static constexpr std::uint32_t kUsedBit = 1;
    static constexpr std::uint32_t kCountMask = 0x7F;  // a longer chain counts as kCountMask
    static constexpr int kStartShift = 8;
    static std::uint32_t Info(const std::uint32_t count, const std::uint32_t start) {
        return kUsedBit | (count < kCountMask ? count : kCountMask) << 1 | start << kStartShift;
    }

    // The entry of code, or the free one where it would go.
    std::size_t EntryIndex(const TypeCode code) const {
        const std::size_t mask = entries_.size() - 1;
        std::size_t i = static_cast<std::uint32_t>(code * 0x9E3779B1u) >> shift_;
        while (entries_[i].code != code && entries_[i].Used()) i = (i + 1) & mask;
        return i;
    }

    // Whether base is among the first `count` codes (at most kCompared) from `codes`.
    static bool AnyOfFirstIs(const TypeCode* const codes, const std::uint32_t count, const TypeCode base) {
#if defined(__SSE2__)
        const __m128i wanted = _mm_set1_epi32(static_cast<int>(base));
        const auto* const lanes = reinterpret_cast<const __m128i*>(codes);
        const auto bits = [&](const int n) {
            return static_cast<std::uint32_t>(
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(lanes + n), wanted))));
        };
        const std::uint32_t found = bits(0) | bits(1) << 4 | bits(2) << 8 | bits(3) << 12;
        return (found & ((1u << count) - 1)) != 0;
#else
        for (std::uint32_t i = 0; i < count; ++i) {
            if (codes[i] == base) return true;
        }
        return false;
#endif
    }

    bool LongChainContains(TypeCode code, TypeCode base) const;
    void Grow();
    // Rewrites the pool with the live chains only.
    void Compact();

    std::vector<Entry> entries_;
    int shift_ = 32;  // 32 minus log2 of the entry count
    std::vector<TypeCode> pool_ = std::vector<TypeCode>(kCompared);
    std::size_t livePoolCodes_ = 0;
    // The whole chain of each class with more ancestors than are compared at once.
    std::vector<std::pair<TypeCode, std::vector<TypeCode>>> longChains_;
    std::size_t count_ = 0;
};

}  // namespace tessera
