#pragma once
// Weighted lists of the editor: object codes, each with a weight in percent. The weights of a
// list are meant to sum to at most 100; the rest of 100 is "nothing".

#include <cstdint>

#include "base/growable_array.h"

namespace tessera {

struct WeightedEntry {
    std::uint32_t code = 0;
    std::int32_t weight = 0;
};
using WeightedList = GrowableArray<WeightedEntry>;

// After the weight of entry `changedIndex` changed: when the list sums to more than 100, the
// other weights are scaled to fill what the changed one leaves and the rounding remainder is
// spread one point at a time (added to the smallest other weight, or taken from the largest; the
// later entry on ties). Nothing changes when the sum is at most 100, when the index names no
// entry, or when the other weights sum to 0 or less (there is nothing to scale).
void RebalanceWeights(WeightedList& list, std::uint32_t changedIndex);

// The weight a new entry starts with: 100 for an empty list, what is left of 100 while there is
// some, else an equal share of 100 among the entries and the new one.
std::int32_t GetDefaultWeight(const WeightedList& list);

// The range PickWeighted draws from: the sum of the weights, or 100 with `fill` while the sum is
// below 100.
std::int32_t WeightedPickRange(const WeightedList& list, int fill);
// The code of the entry at which the running sum of weights first reaches n; 0 when it never
// does (the unassigned rest of 100) or the list is empty.
std::uint32_t PickWeightedAt(const WeightedList& list, std::int32_t n);
// PickWeightedAt(list, CRandomIntInRange(1, WeightedPickRange(list, fill))).
std::uint32_t PickWeighted(const WeightedList& list, int fill);

}  // namespace tessera
