#pragma once
// The classes above each class, as IsA reads them: for a class, the codes its parent chain passes
// (its parent, the parent's parent, ... up to a code without a record of its own or the root,
// which is its own parent). The registry keeps the table current whenever a class registers, so
// an answer never outlives the tree it was read from.
//
// IsA runs on every typed reference assignment and many simulation checks, so the table is laid
// out to stay in the first-level cache: the codes are found by open addressing on HashCode32 in
// an array of codes alone, and each class's ancestors lie packed in one pool, where up to 16 of
// them are compared with the base at once. The class table is about a dozen deep; a longer chain
// keeps the rest beside the table.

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
        if (codes_.empty()) return false;
        const std::size_t at = SlotIndex(code);
        if (states_[at] == kEmpty) return false;
        if (base == code) return true;
        const Place place = places_[at];
        if (AnyOfFirstIs(&pool_[place.start], place.count < kCompared ? place.count : kCompared, base))
            return true;
        return place.count > kCompared && LongChainContains(code, base);
    }

    // The ancestors of code, nearest first; empty for a code never set.
    std::vector<TypeCode> Get(TypeCode code) const;
    std::size_t ClassCount() const { return count_; }

  private:
    // Ancestors compared at once; the pool keeps this many codes of room after its last chain.
    static constexpr std::uint32_t kCompared = 16;
    enum SlotState : std::uint8_t { kEmpty, kUsed };
    struct Place {
        std::uint32_t start;
        std::uint32_t count;
    };

    std::size_t SlotIndex(const TypeCode code) const {
        const std::size_t mask = codes_.size() - 1;
        std::size_t i = HashCode32(code) & mask;
        while (codes_[i] != code && states_[i] != kEmpty) i = (i + 1) & mask;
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

    std::vector<TypeCode> codes_;
    std::vector<std::uint8_t> states_;
    std::vector<Place> places_;
    std::vector<TypeCode> pool_ = std::vector<TypeCode>(kCompared);
    std::size_t livePoolCodes_ = 0;
    // The whole chain of each class with more ancestors than are compared at once.
    std::vector<std::pair<TypeCode, std::vector<TypeCode>>> longChains_;
    std::size_t count_ = 0;
};

}  // namespace tessera
